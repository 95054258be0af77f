<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Lunaqir</name>
    <message>
        <source>Pictures it reads: %1.</source>
        <translation>可讀取的圖片格式：%1。</translation>
    </message>
    <message>
        <source>The language of every text: zh_TW (Traditional Chinese) or en (English); the desktop&apos;s own unless given.</source>
        <translation>所有文字的語言：zh_TW（繁體中文）或 en（英文）；未指定時依桌面的語言。</translation>
    </message>
    <message>
        <source>X and Y must be whole numbers, not &quot;%1&quot;</source>
        <translation>X 與 Y 必須是整數，而不是「%1」</translation>
    </message>
    <message>
        <source>--lang is zh_TW or en</source>
        <translation>--lang 只能是 zh_TW 或 en</translation>
    </message>
    <message>
        <source>A picture to open the window with.</source>
        <translation>開啟視窗時顯示的圖片。</translation>
    </message>
    <message>
        <source>nothing to answer</source>
        <translation>沒有可回答的內容</translation>
    </message>
    <message>
        <source>the window opens one picture, and %1 were given</source>
        <translation>視窗只能開啟一張圖片，卻給了 %1 張</translation>
    </message>
    <message>
        <source>Stop after N codes; 0 for no limit (the trace still ends). 1000 unless given, as in the window.</source>
        <translation>追蹤 N 個鏈碼後停止；0 表示不限（追蹤仍會結束）。未指定時為 1000，與視窗相同。</translation>
    </message>
    <message>
        <source>Print one JSON object with the keys start ([x, y]), length, ended (start, limit, left or lost), codes (a string of digits) and the measures.</source>
        <translation>印出一個 JSON 物件，鍵為 start（[x, y]）、length、ended（start、limit、left 或 lost）、codes（一串數字）以及各項量測。</translation>
    </message>
    <message>
        <source>Also print every decision: the scan, the heading rule&apos;s tests, and for each step where it stood, its heading, the neighbours tested in order and the code taken. With --json the keys scan, heading_tests and steps.</source>
        <translation>同時印出每個決定：掃描、起始方向規則的檢查，以及每一步所在的位置、方向、依序檢查的鄰點與採用的鏈碼。搭配 --json 時為鍵 scan、heading_tests 與 steps。</translation>
    </message>
    <message>
        <source>first-return (the window&apos;s rule, the default): stop the first time the start pixel is re-entered; moore: the textbook&apos;s Moore-neighbour tracing with Jacob&apos;s stopping criterion.</source>
        <translation>first-return（視窗的規則，預設）：第一次回到起點像素時停止；moore：教科書的 Moore 鄰域追蹤，採用 Jacob 停止準則。</translation>
    </message>
    <message>
        <source>Trace one outline of a picture.</source>
        <translation>追蹤圖片的一條輪廓。</translation>
    </message>
    <message>
        <source>The picture file.</source>
        <translation>圖片檔案。</translation>
    </message>
    <message>
        <source>Column of the search point, 0 at the left.</source>
        <translation>搜尋點的欄，最左為 0。</translation>
    </message>
    <message>
        <source>Row of the search point, 0 at the top.</source>
        <translation>搜尋點的列，最上為 0。</translation>
    </message>
    <message>
        <source>a picture and the search point&apos;s X and Y are needed</source>
        <translation>需要一張圖片，以及搜尋點的 X 與 Y</translation>
    </message>
    <message>
        <source>too many arguments</source>
        <translation>引數太多</translation>
    </message>
    <message>
        <source>--limit must be a whole number of codes, 0 or more, not &quot;%1&quot;</source>
        <translation>--limit 必須是 0 或以上的整數（鏈碼數），而不是「%1」</translation>
    </message>
    <message>
        <source>--rule is first-return or moore, not &quot;%1&quot;</source>
        <translation>--rule 只能是 first-return 或 moore，而不是「%1」</translation>
    </message>
    <message>
        <source>: there is not enough memory to trace a picture of %1 × %2 pixels
</source>
        <translation>：記憶體不足，無法追蹤 %1 × %2 像素的圖片
</translation>
    </message>
    <message>
        <source>: no black pixel at or below (%1, %2); the picture is %3 × %4 pixels, (0, 0) at its top left
</source>
        <translation>：(%1, %2) 或其下方沒有黑色像素；圖片為 %3 × %4 像素，(0, 0) 在左上角
</translation>
    </message>
    <message>
        <source>: no heading from the start pixel (%1, %2): none of its four side neighbours is black with background 90° clockwise of it (a lone pixel, one that touches others only at its corners, or one inside a solid area)
</source>
        <translation>：起點像素 (%1, %2) 沒有起始方向：它上下左右四個鄰點中，沒有一個是黑色且其順時針 90° 方向為背景（孤立像素、只以角與其他像素相接的像素，或實心區域內部的像素）
</translation>
    </message>
    <message>
        <source>there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY names one that answers); &apos;lunaqir trace&apos; needs none</source>
        <translation>沒有可開啟視窗的圖形顯示環境（DISPLAY 與 WAYLAND_DISPLAY 都沒有指向可回應的顯示伺服器）；&apos;lunaqir trace&apos; 不需要圖形顯示環境</translation>
    </message>
    <message>
        <source>Regular</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>斜體</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>粗體</translation>
    </message>
    <message>
        <source>Bold Italic</source>
        <translation>粗斜體</translation>
    </message>
    <message>
        <source>it holds no picture data</source>
        <translation>其中沒有圖片資料</translation>
    </message>
    <message>
        <source>there is not enough memory to hold it</source>
        <translation>記憶體不足，無法容納它</translation>
    </message>
    <message>
        <source>A picture of %1 × %2 pixels beside this window would need a drawing of %3 × %4 pixels; Lunaqir holds drawings of up to %5 megapixels.</source>
        <translation>在本視窗中放入一張 %1 × %2 像素的圖片，繪圖需達 %3 × %4 像素；Lunaqir 的繪圖最多 %5 百萬像素。</translation>
    </message>
    <message>
        <source>the SVG is larger than %1 MB</source>
        <translation>SVG 大於 %1 MB</translation>
    </message>
    <message>
        <source>the SVG is larger than %1 MB once unpacked</source>
        <translation>SVG 解壓縮後大於 %1 MB</translation>
    </message>
    <message>
        <source>the SVGZ data cannot be unpacked</source>
        <translation>SVGZ 資料無法解壓縮</translation>
    </message>
    <message>
        <source>the SVGZ data is damaged or cut short</source>
        <translation>SVGZ 資料已損壞或被截斷</translation>
    </message>
    <message>
        <source>its &lt;image&gt; refers to &quot;%1&quot;; Lunaqir shows only what an SVG holds itself</source>
        <translation>其中的 &lt;image&gt; 指向「%1」；Lunaqir 只顯示 SVG 本身所含的內容</translation>
    </message>
    <message>
        <source> (it says it is %1 × %2 pixels)</source>
        <translation>（檔頭標示為 %1 × %2 像素）</translation>
    </message>
    <message>
        <source>the %1 data is damaged or cut short%2</source>
        <translation>%1 資料已損壞或被截斷%2</translation>
    </message>
    <message>
        <source>the %1 data is cut short or damaged: pixels are missing%2</source>
        <translation>%1 資料被截斷或已損壞：缺少像素%2</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>它是空的</translation>
    </message>
    <message>
        <source>the picture on the clipboard</source>
        <translation>剪貼簿上的圖片</translation>
    </message>
    <message>
        <source>the dropped picture</source>
        <translation>拖放的圖片</translation>
    </message>
    <message>
        <source>The clipboard is empty.</source>
        <translation>剪貼簿是空的。</translation>
    </message>
    <message>
        <source>Nothing was dropped.</source>
        <translation>沒有拖放任何東西。</translation>
    </message>
    <message>
        <source>Lunaqir opens only pictures stored on this computer</source>
        <translation>Lunaqir 只開啟存放在這台電腦上的圖片</translation>
    </message>
    <message>
        <source>it was offered as %1 but no bytes came: a transfer that large fails, and Lunaqir takes pictures of up to %2 MB and %3 megapixels</source>
        <translation>它以 %1 格式提供，卻沒有收到任何資料：過大的傳輸會失敗，而 Lunaqir 接受最多 %2 MB、%3 百萬像素的圖片</translation>
    </message>
    <message>
        <source>The clipboard holds no picture: copy an image or a picture file, then paste again.</source>
        <translation>剪貼簿上沒有圖片：請複製一張圖片或圖片檔，再貼上一次。</translation>
    </message>
    <message>
        <source>What was dropped is no picture: drop an image or a picture file.</source>
        <translation>拖放的不是圖片：請拖放一張圖片或圖片檔。</translation>
    </message>
    <message>
        <source>Cannot open %1: %2.</source>
        <translation>無法開啟%1：%2。</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 位元組</translation>
    </message>
    <message>
        <source>it is %1 × %2 pixels; Lunaqir opens pictures of up to %3 megapixels</source>
        <translation>它有 %1 × %2 像素；Lunaqir 開啟最多 %3 百萬像素的圖片</translation>
    </message>
    <message>
        <source>it is not a picture in a format Lunaqir reads (%1)</source>
        <translation>它不是 Lunaqir 能讀取的圖片格式（%1）</translation>
    </message>
    <message>
        <source>no process can be started to read it (%1)</source>
        <translation>無法啟動讀取它的處理程序（%1）</translation>
    </message>
    <message>
        <source>reading it takes longer than %1 s, Lunaqir&apos;s limit for one picture</source>
        <translation>讀取它超過 %1 秒，這是 Lunaqir 讀取一張圖片的時限</translation>
    </message>
    <message>
        <source>reading it needs more than %1 of memory, Lunaqir&apos;s limit for one picture</source>
        <translation>讀取它需要超過 %1 的記憶體，這是 Lunaqir 讀取一張圖片的上限</translation>
    </message>
    <message>
        <source>the picture&apos;s reader failed on it: it is damaged</source>
        <translation>圖片讀取器無法讀取它：圖片已損壞</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>沒有這個檔案</translation>
    </message>
    <message>
        <source>the file cannot be read (%1)</source>
        <translation>無法讀取檔案（%1）</translation>
    </message>
    <message>
        <source>it is a folder, not a picture</source>
        <translation>它是資料夾，不是圖片</translation>
    </message>
    <message>
        <source>it is not an ordinary file</source>
        <translation>它不是一般檔案</translation>
    </message>
    <message>
        <source>the file is larger than %1</source>
        <translation>檔案大於 %1</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>檔案是空的</translation>
    </message>
    <message>
        <source>it is larger than %1</source>
        <translation>它大於 %1</translation>
    </message>
    <message>
        <source>back at the start pixel</source>
        <translation>回到起點像素</translation>
    </message>
    <message>
        <source>stopped at the %1-code limit</source>
        <translation>達到 %1 個鏈碼的上限而停止</translation>
    </message>
    <message>
        <source>stopped: the path went round a loop that misses the start pixel</source>
        <translation>停止：路徑繞了一個沒有經過起點像素的迴圈</translation>
    </message>
    <message>
        <source>stepped out of the picture</source>
        <translation>走出了圖片</translation>
    </message>
    <message>
        <source>stepped out of the window</source>
        <translation>走出了視窗</translation>
    </message>
    <message>
        <source>lost the boundary</source>
        <translation>跟丟了邊界</translation>
    </message>
    <message>
        <source>Chain code:</source>
        <translation>鏈碼：</translation>
    </message>
    <message>
        <source>Rule: textbook (Moore-neighbour tracing, Jacob&apos;s stopping criterion)
</source>
        <translation>規則：教科書做法（Moore 鄰域追蹤，Jacob 停止準則）
</translation>
    </message>
    <message>
        <source>Start pixel: (%1, %2)
</source>
        <translation>起點像素：(%1, %2)
</translation>
    </message>
    <message>
        <source>Start pixel in the picture: (%1, %2)
</source>
        <translation>圖片中的起點像素：(%1, %2)
</translation>
    </message>
    <message>
        <source>Codes: %1, %2
</source>
        <translation>鏈碼數：%1，%2
</translation>
    </message>
    <message>
        <source>Even codes: %1, odd codes: %2, perimeter: %3
</source>
        <translation>偶數碼：%1，奇數碼：%2，周長：%3
</translation>
    </message>
    <message>
        <source>Bounds: left %1, top %2, right %3, bottom %4
</source>
        <translation>範圍：左 %1，上 %2，右 %3，下 %4
</translation>
    </message>
    <message>
        <source>Area: %1
</source>
        <translation>面積：%1
</translation>
    </message>
    <message>
        <source>
First difference:
</source>
        <translation>
一階差分：
</translation>
    </message>
    <message>
        <source>
Shape number:
</source>
        <translation>
形狀數：
</translation>
    </message>
    <message>
        <source>black</source>
        <translation>黑</translation>
    </message>
    <message>
        <source>background</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>none</source>
        <translation>無</translation>
    </message>
    <message>
        <source>Scan: down from %1 to %2, %3
</source>
        <translation>掃描：從 %1 往下到 %2，%3
</translation>
    </message>
    <message>
        <source>the first black pixel</source>
        <translation>第一個黑色像素</translation>
    </message>
    <message>
        <source>past the bottom: no black pixel</source>
        <translation>超過底端：沒有黑色像素</translation>
    </message>
    <message>
        <source>Heading: axis codes in turn, black ahead and background on the right-hand side
</source>
        <translation>起始方向：依序試各軸向鏈碼，前方為黑、右手邊為背景
</translation>
    </message>
    <message>
        <source>  %1 %2: %3 %4; right %5 %6 %7%8
</source>
        <translation>  %1 %2：%3 %4；右 %5 %6 %7%8
</translation>
    </message>
    <message>
        <source>: heading %1</source>
        <translation>：方向 %1</translation>
    </message>
    <message>
        <source>: no</source>
        <translation>：否</translation>
    </message>
    <message>
        <source>Entered from the background pixel above; the first sweep tests the seven after it
</source>
        <translation>從上方的背景像素進入；第一輪掃視檢查它之後的七個鄰點
</translation>
    </message>
    <message>
        <source>Steps (where it stood, its heading: the neighbours tested in order, and the code taken):
</source>
        <translation>步驟（所在位置、方向：依序檢查的鄰點，以及採用的鏈碼）：
</translation>
    </message>
    <message>
        <source>  %1  %2 heading %3: %4 -&gt; %5
</source>
        <translation>  %1  %2 方向 %3：%4 -&gt; %5
</translation>
    </message>
    <message>
        <source>  %1  %2 heading %3: %4 -&gt; %5, not stored
</source>
        <translation>  %1  %2 方向 %3：%4 -&gt; %5，不儲存
</translation>
    </message>
    <message>
        <source>Ended: </source>
        <translation>結束：</translation>
    </message>
    <message>
        <source>Step 0 of %1: the scan from %2 down to %3</source>
        <translation>第 0 步，共 %1 步：從 %2 往下掃描到 %3</translation>
    </message>
    <message>
        <source>, heading %1</source>
        <translation>，方向 %1</translation>
    </message>
    <message>
        <source>, entered from the background above</source>
        <translation>，從上方的背景進入</translation>
    </message>
    <message>
        <source>Step %1 of %2: at %3, heading %4, took code %5
tested %6</source>
        <translation>第 %1 步，共 %2 步：在 %3，方向 %4，採用鏈碼 %5
已檢查 %6</translation>
    </message>
    <message>
        <source>no black neighbour: a lone pixel</source>
        <translation>沒有黑色鄰點：孤立像素</translation>
    </message>
    <message>
        <source>back on the start pixel %1, the sweep found code %2, the first move again: the outline is closed, and that move is not stored (Jacob&apos;s stopping criterion)</source>
        <translation>回到起點像素 %1，掃視找到鏈碼 %2，也就是第一步的走法：輪廓已閉合，這一步不儲存（Jacob 停止準則）</translation>
    </message>
    <message>
        <source>step %1 re-entered the start pixel %2; the window&apos;s rule stops at the first return, whatever heading it comes back with, so an outline that passes its start pixel twice is stored only in part</source>
        <translation>第 %1 步重新進入起點像素 %2；視窗的規則在第一次返回時就停止，不論回來時的方向為何，所以經過起點像素兩次的輪廓只會儲存一部分</translation>
    </message>
    <message>
        <source>. Here the first sweep began behind the start pixel on the right (code %1), found that pixel black and stepped off the outline at once</source>
        <translation>。這裡第一輪掃視從起點像素右後方（鏈碼 %1）開始，發現該像素為黑，立刻走離了輪廓</translation>
    </message>
    <message>
        <source>stopped after %1 codes, the most it keeps</source>
        <translation>在 %1 個鏈碼後停止，這是它保留的上限</translation>
    </message>
    <message>
        <source>the move found, code %1 to %2, leaves the searched area; it is not stored</source>
        <translation>找到的走法（鏈碼 %1，往 %2）離開了搜尋範圍；不儲存</translation>
    </message>
    <message>
        <source>no black neighbour to go on to</source>
        <translation>沒有可前往的黑色鄰點</translation>
    </message>
    <message>
        <source>The length of chain codes : </source>
        <translation>鏈碼長度：</translation>
    </message>
    <message>
        <source>There is no chain code to copy yet: click on a shape and press &quot;Vatremo&quot; first.</source>
        <translation>還沒有可複製的鏈碼：請先在形狀上按一下，再按「Vatremo」。</translation>
    </message>
    <message>
        <source>Save the drawing</source>
        <translation>儲存繪圖</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG 圖片 (*.png)</translation>
    </message>
    <message>
        <source>The drawing could not be saved as %1: %2.</source>
        <translation>無法將繪圖存為 %1：%2。</translation>
    </message>
    <message>
        <source>There is not enough memory to show a picture of %1 × %2 pixels.</source>
        <translation>記憶體不足，無法顯示 %1 × %2 像素的圖片。</translation>
    </message>
    <message>
        <source>
Drawing cut at %1 × %2: what lies beyond was not kept.
</source>
        <translation>
繪圖在 %1 × %2 處截斷：超出的部分沒有保留。
</translation>
    </message>
    <message>
        <source>The last search found no black pixel at or below the search point.</source>
        <translation>上次搜尋在搜尋點或其下方沒有找到黑色像素。</translation>
    </message>
    <message>
        <source>The last search found a black pixel at (%1, %2) but no way to go from it (a lone pixel, one touching others only at corners, or one inside a solid area).</source>
        <translation>上次搜尋在 (%1, %2) 找到黑色像素，卻無路可走（孤立像素、只以角與其他像素相接的像素，或實心區域內部的像素）。</translation>
    </message>
    <message>
        <source>Drawing cut at %1 × %2.</source>
        <translation>繪圖在 %1 × %2 處截斷。</translation>
    </message>
    <message>
        <source>(%1, %2) is outside the searched area, the window&apos;s %3 × %4 pixels: the search point stays at (%5, %6).</source>
        <translation>(%1, %2) 超出搜尋範圍（視窗的 %3 × %4 像素）：搜尋點仍留在 (%5, %6)。</translation>
    </message>
    <message>
        <source>in</source>
        <translation>入</translation>
    </message>
    <message>
        <source>east</source>
        <translation>東</translation>
    </message>
    <message>
        <source>north-east</source>
        <translation>東北</translation>
    </message>
    <message>
        <source>north</source>
        <translation>北</translation>
    </message>
    <message>
        <source>north-west</source>
        <translation>西北</translation>
    </message>
    <message>
        <source>west</source>
        <translation>西</translation>
    </message>
    <message>
        <source>south-west</source>
        <translation>西南</translation>
    </message>
    <message>
        <source>south</source>
        <translation>南</translation>
    </message>
    <message>
        <source>south-east</source>
        <translation>東南</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation>用法：%1</translation>
    </message>
    <message>
        <source>Try &apos;%1&apos; for more.</source>
        <translation>詳見 &apos;%1&apos;。</translation>
    </message>
    <message>
        <source>no heading from the start pixel %1: a lone pixel, one that touches others only at its corners, or one inside a solid area</source>
        <translation>起點像素 %1 沒有起始方向：孤立像素、只以角與其他像素相接的像素，或實心區域內部的像素</translation>
    </message>
    <message>
        <source>X and Y must lie between -2147483648 and 2147483647, not %1</source>
        <translation>X 與 Y 必須介於 -2147483648 與 2147483647 之間，而不是 %1</translation>
    </message>
    <message>
        <source>%1 Write -- before a negative number: %2</source>
        <translation>%1負數之前請先寫 --：%2</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <comment>a file&apos;s name in a message</comment>
        <translation>「%1」</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the neighbours a step tested</comment>
        <translation>、</translation>
    </message>
    <message>
        <source>Bounds in the picture: left %1, top %2, right %3, bottom %4
</source>
        <translation>圖片中的範圍：左 %1，上 %2，右 %3，下 %4
</translation>
    </message>
    <message>
        <source>Step %1 of %2: at %3, heading %4.
Which code does the sweep take? Press 0 to 7, or click a neighbour.</source>
        <translation>第 %1 步，共 %2 步：在 %3，方向 %4。
掃描會採用哪個鏈碼？請按 0 到 7，或在某個鄰點上按一下。</translation>
    </message>
    <message>
        <source>The picture is edited by hand: searches read it as it now is.</source>
        <translation>圖片已手動編輯：搜尋讀取的是它目前的樣子。</translation>
    </message>
    <message>
        <source>
The picture was edited by hand before this search.
</source>
        <translation>
這次搜尋之前，圖片已手動編輯過。
</translation>
    </message>
    <message>
        <source>Zoom in to 4 times or more (Ctrl++) to edit pixels; this click set the search point.</source>
        <translation>請放大到 4 倍以上（Ctrl++）才能編輯像素；這次按一下設定了搜尋點。</translation>
    </message>
    <message>
        <source>Editing pixels (F9 to stop): at zoom 4 or more a click turns a pixel black or white, a drag paints; Ctrl+Z undoes each edit.</source>
        <translation>正在編輯像素（按 F9 停止）：放大 4 倍以上時，按一下把像素變黑或變白，拖曳則連續塗；Ctrl+Z 逐一復原每次編輯。</translation>
    </message>
    <message>
        <source>The picture is edited by hand: searches read it as it now is, and Ctrl+S saves it so.</source>
        <translation>圖片已手動編輯：搜尋讀取的是它目前的樣子，按 Ctrl+S 也照這樣儲存。</translation>
    </message>
    <message>
        <source>Edited by hand: searches read the drawing as it now is; Ctrl+Z undoes each edit.</source>
        <translation>已手動編輯：搜尋讀取的是繪圖目前的樣子；Ctrl+Z 逐一復原每次編輯。</translation>
    </message>
    <message>
        <source>Starts in practice with this exercise, as &apos;lunaqir exercise ID&apos; prints it.</source>
        <translation>以這道題目開始練習，題目與「lunaqir exercise ID」印出的相同。</translation>
    </message>
    <message>
        <source>the textbook rule (Moore-neighbour tracing, ending when the first move from the start comes again)</source>
        <translation>教科書規則（Moore 鄰域追蹤，當從起點出發的第一步再次出現時結束）</translation>
    </message>
    <message>
        <source>the first-return rule (ending the first time the trace comes back to its start pixel)</source>
        <translation>首次返回規則（追蹤第一次回到起點像素時結束）</translation>
    </message>
    <message>
        <source>&quot;%1&quot; names no exercise: the size is %2 to %3 pixels, not %4</source>
        <translation>「%1」不對應任何練習：大小須為 %2 到 %3 個像素，而不是 %4</translation>
    </message>
    <message>
        <source>the start pixel (%1, %2) is not black</source>
        <translation>起點像素 (%1, %2) 不是黑色</translation>
    </message>
    <message>
        <source>the start pixel (%1, %2) has no background above it</source>
        <translation>起點像素 (%1, %2) 上方不是背景</translation>
    </message>
    <message>
        <source>the outline from the start pixel (%1, %2) does not close</source>
        <translation>從起點像素 (%1, %2) 出發的輪廓沒有閉合</translation>
    </message>
    <message>
        <source>counter-clockwise on the screen</source>
        <translation>在螢幕上逆時針</translation>
    </message>
    <message>
        <source>clockwise</source>
        <translation>順時針</translation>
    </message>
    <message>
        <source>there and back</source>
        <translation>去了又回</translation>
    </message>
    <message>
        <source>The outline is walked %1 from S, by %2.</source>
        <translation>輪廓從 S 出發，%1走，依%2。</translation>
    </message>
    <message>
        <source>Write the chain code of the outline from the start pixel S at (%1, %2).</source>
        <translation>寫出從位於 (%1, %2) 的起點像素 S 出發的輪廓鏈碼。</translation>
    </message>
    <message>
        <source>Write the first difference of the given code, the outline from S at (%1, %2). It is circular: the first digit compares the first code with the last.</source>
        <translation>寫出所給鏈碼（從位於 (%1, %2) 的 S 出發的輪廓）的一階差分。它是循環的：第一位數字比較第一個鏈碼與最後一個鏈碼。</translation>
    </message>
    <message>
        <source>Write the shape number of the outline from S at (%1, %2): the smallest rotation of its circular first difference.</source>
        <translation>寫出從位於 (%1, %2) 的 S 出發的輪廓的形狀數：其循環一階差分的最小旋轉。</translation>
    </message>
    <message>
        <source>Write the given code normalised for its start: the rotation of it that is the smallest number.</source>
        <translation>寫出所給鏈碼對起點正規化的結果：它的各個旋轉中數值最小的一個。</translation>
    </message>
    <message>
        <source>Mark the shape the given code describes from the start pixel S at (%1, %2): the pixels it visits and what they enclose, as rows of # and . the size of the grid.</source>
        <translation>標出所給鏈碼從位於 (%1, %2) 的起點像素 S 描述的形狀：它經過的像素以及它們圍住的部分，以與方格同樣大小、由 # 與 . 組成的各列作答。</translation>
    </message>
    <message>
        <source>Exercise %1</source>
        <translation>練習 %1</translation>
    </message>
    <message>
        <source>Given code: %1</source>
        <translation>所給鏈碼：%1</translation>
    </message>
    <message>
        <source>Answer:</source>
        <translation>答案：</translation>
    </message>
    <message>
        <source>the exercise&apos;s rule is first-return or textbook</source>
        <translation>練習的規則只能是 first-return 或 textbook</translation>
    </message>
    <message>
        <source>the exercise&apos;s direction is tracer or reverse</source>
        <translation>練習的方向只能是 tracer 或 reverse</translation>
    </message>
    <message>
        <source>the exercise&apos;s shape is over 1000 pixels a side</source>
        <translation>練習的形狀每邊超過 1000 個像素</translation>
    </message>
    <message>
        <source>%1 (black)</source>
        <translation>%1（黑）</translation>
    </message>
    <message>
        <source>%1 (background)</source>
        <translation>%1（背景）</translation>
    </message>
    <message>
        <source>Code %1: you wrote %2, but from (%3, %4) the sweep tests %5 and takes %6, the first black neighbour.</source>
        <translation>第 %1 個鏈碼：你寫了 %2，但從 (%3, %4) 出發，掃視依序檢查 %5，採用第一個黑色鄰點 %6。</translation>
    </message>
    <message>
        <source>Code %1: you wrote %2, but this step goes back over the tracer&apos;s step from (%3, %4), where the sweep tests %5 and takes %6; going back is %6 + 4 = %7 (mod 8).</source>
        <translation>第 %1 個鏈碼：你寫了 %2，但這一步是沿追蹤器從 (%3, %4) 出發的那一步走回去；那裡的掃視依序檢查 %5，採用 %6；走回去就是 %6 + 4 = %7（mod 8）。</translation>
    </message>
    <message>
        <source>Digit %1: you wrote %2, but code %3 is %4 and the code before it, code %5, is %6: %4 - %6 = %7 (mod 8).</source>
        <translation>第 %1 位：你寫了 %2，但第 %3 個鏈碼是 %4，它前一個（第 %5 個）鏈碼是 %6：%4 - %6 = %7（mod 8）。</translation>
    </message>
    <message>
        <source>Digit %1: you wrote %2, but the circular first difference is %3, and its smallest rotation, %4, has %5 there.</source>
        <translation>第 %1 位：你寫了 %2，但循環一階差分是 %3，它的最小旋轉 %4 在這一位是 %5。</translation>
    </message>
    <message>
        <source>Digit %1: you wrote %2, but the smallest rotation of the given code is %3, which has %4 there.</source>
        <translation>第 %1 位：你寫了 %2，但所給鏈碼的最小旋轉是 %3，它在這一位是 %4。</translation>
    </message>
    <message>
        <source>the code visits it</source>
        <translation>鏈碼經過它</translation>
    </message>
    <message>
        <source>the closed code encloses it</source>
        <translation>閉合的鏈碼圍住了它</translation>
    </message>
    <message>
        <source>the code neither visits nor encloses it</source>
        <translation>鏈碼既沒有經過它，也沒有圍住它</translation>
    </message>
    <message>
        <source>Pixel (%1, %2), number %3 in reading order: you marked %4, but %5.</source>
        <translation>像素 (%1, %2)（依閱讀順序第 %3 個）：你標了 %4，但%5。</translation>
    </message>
    <message>
        <source>This is the first difference begun at another digit: its first digit compares the first code with the last.</source>
        <translation>這是從另一位開始的一階差分：第一位數字應比較第一個鏈碼與最後一個鏈碼。</translation>
    </message>
    <message>
        <source>This is a rotation of the first difference, but not the smallest one, which is the shape number.</source>
        <translation>這是一階差分的一個旋轉，但不是最小的那個；最小的才是形狀數。</translation>
    </message>
    <message>
        <source>This is a rotation of the given code, but not the one that is the smallest number.</source>
        <translation>這是所給鏈碼的一個旋轉，但不是數值最小的那個。</translation>
    </message>
    <message>
        <source>the textbook rule</source>
        <translation>教科書規則</translation>
    </message>
    <message>
        <source>the first-return rule</source>
        <translation>首次返回規則</translation>
    </message>
    <message>
        <source>the answer has %1 characters; at most %2 are read</source>
        <translation>答案有 %1 個字元；最多只讀取 %2 個</translation>
    </message>
    <message>
        <source>&quot;%1&quot; at character %2 is not # or .</source>
        <translation>第 %2 個字元「%1」不是 # 或 .</translation>
    </message>
    <message>
        <source>%1 at character %2 is not a code: codes run from 0 to 7</source>
        <translation>第 %2 個字元 %1 不是鏈碼：鏈碼是 0 到 7</translation>
    </message>
    <message>
        <source>&quot;%1&quot; at character %2 is not a code digit (0 to 7)</source>
        <translation>第 %2 個字元「%1」不是鏈碼數字（0 到 7）</translation>
    </message>
    <message>
        <source>the answer is empty</source>
        <translation>答案是空的</translation>
    </message>
    <message>
        <source>Correct.</source>
        <translation>正確。</translation>
    </message>
    <message>
        <source>This is the outline walked the other way; the exercise walks it %1.</source>
        <translation>這是反方向走的輪廓；本練習是%1走。</translation>
    </message>
    <message>
        <source>This is the answer by %1; the exercise asks for %2.</source>
        <translation>這是依%1得到的答案；本練習要的是%2。</translation>
    </message>
    <message>
        <source>pixels</source>
        <translation>個像素</translation>
    </message>
    <message>
        <source>codes</source>
        <translation>個鏈碼</translation>
    </message>
    <message>
        <source>Your answer has %1 %2 where %3 are needed, and already number %4 differs: you wrote %5, the answer has %6.</source>
        <translation>你的答案有 %1 %2，需要的是 %3 個，而且第 %4 個就已不同：你寫了 %5，答案是 %6。</translation>
    </message>
    <message>
        <source>Your answer has %1 %2 where %3 are needed: from number %4 on they are missing.</source>
        <translation>你的答案有 %1 %2，需要的是 %3 個：從第 %4 個起都缺少了。</translation>
    </message>
    <message>
        <source>Your answer has %1 %2 where %3 are needed: from number %4 on they are extra.</source>
        <translation>你的答案有 %1 %2，需要的是 %3 個：從第 %4 個起都是多出來的。</translation>
    </message>
    <message>
        <source>the shape has no rows</source>
        <translation>形狀沒有任何一列</translation>
    </message>
    <message>
        <source>row %1 of the shape has %2 pixels, not %3</source>
        <translation>形狀的第 %1 列有 %2 個像素，而不是 %3 個</translation>
    </message>
    <message>
        <source>row %1, column %2 of the shape is &quot;%3&quot;, not # or .</source>
        <translation>形狀第 %1 列第 %2 欄是「%3」，不是 # 或 .</translation>
    </message>
    <message>
        <source>%1 is a whole number from %2 to %3, not &quot;%4&quot;</source>
        <translation>%1 須為 %2 到 %3 的整數，而不是「%4」</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>無法讀取 %1：%2</translation>
    </message>
    <message>
        <source>%1 is not an exercise file: it holds no JSON object</source>
        <translation>%1 不是練習檔：其中沒有 JSON 物件</translation>
    </message>
    <message>
        <source>%1 is not an exercise file: %2</source>
        <translation>%1 不是練習檔：%2</translation>
    </message>
    <message>
        <source>Prints an exercise on one outline: its id, the shape with the start pixel S, the question and, for the kinds that give one, the code. The same id gives the same exercise on every machine.

Exit status: 0 printed; 2 bad usage.

Examples:
  lunaqir exercise --kind difference --seed 12
  lunaqir exercise C7-12 --answer</source>
        <translation>印出一道關於一條輪廓的練習：它的編號、標出起點像素 S 的形狀、題目，以及（對會給出鏈碼的題型）所給的鏈碼。同一個編號在每台電腦上都給出同一道練習。

結束狀態：0 已印出；2 用法錯誤。

範例：
  lunaqir exercise --kind difference --seed 12
  lunaqir exercise C7-12 --answer</translation>
    </message>
    <message>
        <source>0 to 99999; a random one unless given.</source>
        <translation>0 到 99999；未指定時隨機選取。</translation>
    </message>
    <message>
        <source>Pixels a side, the margin included: 6 to 24; 10 unless given.</source>
        <translation>每邊的像素數（含留白）：6 到 24；未指定時為 10。</translation>
    </message>
    <message>
        <source>first-return (the window&apos;s rule, the default) or textbook (Moore-neighbour tracing).</source>
        <translation>first-return（視窗的規則，預設）或 textbook（Moore 鄰域追蹤）。</translation>
    </message>
    <message>
        <source>tracer (as the tracer walks, the default) or reverse (the same outline the other way).</source>
        <translation>tracer（與追蹤器走的方向相同，預設）或 reverse（同一條輪廓反方向走）。</translation>
    </message>
    <message>
        <source>Also print the answer.</source>
        <translation>同時印出答案。</translation>
    </message>
    <message>
        <source>Also write the exercise as a PNG picture, the start marked.</source>
        <translation>同時將練習存成 PNG 圖片，並標出起點。</translation>
    </message>
    <message>
        <source>Print an exercise.</source>
        <translation>印出一道練習。</translation>
    </message>
    <message>
        <source>The id of an exercise to show again.</source>
        <translation>要再次顯示的練習編號。</translation>
    </message>
    <message>
        <source>an id names the whole exercise: give it without --%1</source>
        <translation>編號已決定整道練習：給編號時不要再給 --%1</translation>
    </message>
    <message>
        <source>--rule is first-return or textbook, not &quot;%1&quot;</source>
        <translation>--rule 只能是 first-return 或 textbook，而不是「%1」</translation>
    </message>
    <message>
        <source>--direction is tracer or reverse, not &quot;%1&quot;</source>
        <translation>--direction 只能是 tracer 或 reverse，而不是「%1」</translation>
    </message>
    <message>
        <source>Marks an answer to an exercise, named by its id or by the file lunaqir exercise --json wrote. Spaces, commas and line breaks in the answer are ignored; a draw answer is rows of # and .

Exit status: 0 correct; 1 not correct; 2 bad usage: an id that names nothing, a character that is not a code, an empty answer or one over 100000 characters.

Examples:
  lunaqir check C7-12 &quot;0 0 6 6 4 4 2 2&quot;
  lunaqir check exercise.json - &lt; answer.txt</source>
        <translation>批改一道練習的答案；練習以編號指定，或以 lunaqir exercise --json 寫出的檔案指定。答案中的空白、逗號與換行都會略過；draw 題的答案是由 # 與 . 組成的各列。

結束狀態：0 正確；1 不正確；2 用法錯誤：編號不對應任何練習、有不是鏈碼的字元、答案是空的或超過 100000 個字元。

範例：
  lunaqir check C7-12 &quot;0 0 6 6 4 4 2 2&quot;
  lunaqir check exercise.json - &lt; answer.txt</translation>
    </message>
    <message>
        <source>Print the verdict as one JSON object: correct, kind_of_mistake, position, given, expected and explanation.</source>
        <translation>以一個 JSON 物件印出批改結果：correct、kind_of_mistake、position、given、expected 與 explanation。</translation>
    </message>
    <message>
        <source>Mark an answer.</source>
        <translation>批改答案。</translation>
    </message>
    <message>
        <source>An exercise id, or an exercise file.</source>
        <translation>練習編號，或練習檔。</translation>
    </message>
    <message>
        <source>The answer, or - to read it from standard input.</source>
        <translation>答案；給 - 則從標準輸入讀取。</translation>
    </message>
    <message>
        <source>an exercise and an answer are needed</source>
        <translation>需要一道練習和一個答案</translation>
    </message>
    <message>
        <source>Draws a chain code back into its shape: a black-on-white PNG just large enough for the path and the start, with a margin of one pixel. A code that does not close, or that passes a pixel twice, is drawn, and said so on standard error.

Exit status: 0 drawn; 2 bad usage, --fill with a code that does not close, or a picture that cannot be written.

Example:
  lunaqir draw 00664422 --fill -o square.png</source>
        <translation>把鏈碼畫回它的形狀：一張白底黑圖的 PNG，大小剛好容納路徑與起點，四周留白一個像素。不閉合或經過同一像素兩次的鏈碼照樣畫出，並在標準錯誤輸出上說明。

結束狀態：0 已畫出；2 用法錯誤、對不閉合的鏈碼使用 --fill，或圖片無法寫入。

範例：
  lunaqir draw 00664422 --fill -o square.png</translation>
    </message>
    <message>
        <source>Where the start pixel lies, from the picture&apos;s top left; unless given, the path&apos;s top-left is at (1, 1).</source>
        <translation>起點像素的位置，從圖片左上角算起；未指定時，路徑的左上角位於 (1, 1)。</translation>
    </message>
    <message>
        <source>Fill what a closed code encloses too.</source>
        <translation>同時填滿閉合鏈碼所圍住的部分。</translation>
    </message>
    <message>
        <source>The PNG file to write.</source>
        <translation>要寫入的 PNG 檔。</translation>
    </message>
    <message>
        <source>Draw a chain code.</source>
        <translation>畫出鏈碼。</translation>
    </message>
    <message>
        <source>The codes, digits 0 to 7.</source>
        <translation>鏈碼，0 到 7 的數字。</translation>
    </message>
    <message>
        <source>a code is needed</source>
        <translation>需要一串鏈碼</translation>
    </message>
    <message>
        <source>-o PICTURE is needed</source>
        <translation>需要 -o PICTURE</translation>
    </message>
    <message>
        <source>the code is empty</source>
        <translation>鏈碼是空的</translation>
    </message>
    <message>
        <source>from (%1, %2) the code reaches (%3, %4), past the margin of one pixel at the picture&apos;s left or top</source>
        <translation>從 (%1, %2) 出發，鏈碼會到達 (%3, %4)，超出圖片左側或上方一個像素的留白</translation>
    </message>
    <message>
        <source>--fill needs a code that closes; this one ends at (%1, %2), not at its start (%3, %4)</source>
        <translation>--fill 需要閉合的鏈碼；這串鏈碼結束於 (%1, %2)，而不是它的起點 (%3, %4)</translation>
    </message>
    <message>
        <source>the code does not close: it ends at (%1, %2), not at its start (%3, %4); it is drawn as it goes.</source>
        <translation>鏈碼沒有閉合：它結束於 (%1, %2)，而不是起點 (%3, %4)；依其所走畫出。</translation>
    </message>
    <message>
        <source>the code passes (%1, %2) more than once; it is drawn as it goes.</source>
        <translation>鏈碼不只一次經過 (%1, %2)；依其所走畫出。</translation>
    </message>
    <message>
        <source>%1: %2 × %3 pixels, the start at (%4, %5)</source>
        <translation>%1：%2 × %3 像素，起點在 (%4, %5)</translation>
    </message>
    <message>
        <source>Teaches raster boundary tracing with Freeman chain codes.

With no PICTURE, opens the window. With one, opens it showing the picture at
(10, 10), one picture pixel to a window pixel, in black and white: black where
a pixel is at least half opaque and its grey value is below 128.
%1

  %2
traces one outline of the picture from the search point (X, Y) and prints its
chain code, with no window and no display; see &apos;lunaqir trace --help&apos;.

  %3
  %4
  %5
print an exercise on one outline, mark an answer to it, and draw a chain code
back into its shape; see &apos;lunaqir exercise --help&apos; and the others.</source>
        <translation>教導如何以 Freeman 鏈碼追蹤點陣圖的邊界。

不給 PICTURE 時開啟視窗。給一張圖片時，開啟視窗並在 (10, 10) 顯示該圖片，
圖片的一個像素對應視窗的一個像素，以黑白顯示：像素的不透明度至少 50% 且灰階值
小於 128 時為黑色。
%1

  %2
從搜尋點 (X, Y) 追蹤圖片的一條輪廓並印出其鏈碼，不開視窗，也不需要圖形顯示環境；
請見 &apos;lunaqir trace --help&apos;。

  %3
  %4
  %5
印出一道關於一條輪廓的練習、批改它的答案，以及把鏈碼畫回它的形狀；
請見 &apos;lunaqir exercise --help&apos; 等說明。</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>one sentence, then the next</comment>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>a draw exercise&apos;s given code is digits 0 to 7</source>
        <translation>draw 練習所給的鏈碼須為 0 到 7 的數字</translation>
    </message>
    <message>
        <source>the given code leaves the exercise&apos;s grid at (%1, %2)</source>
        <translation>所給的鏈碼在 (%1, %2) 離開了練習的方格</translation>
    </message>
    <message>
        <source>These are the outline&apos;s codes begun at (%1, %2), the pixel after code %3, not at the start pixel S at (%4, %5).</source>
        <translation>這是從 (%1, %2)（第 %3 個鏈碼之後的像素）開始的輪廓鏈碼，而不是從位於 (%4, %5) 的起點像素 S 開始。</translation>
    </message>
    <message>
        <source>%1 codes drawn from (%2, %3); press &quot;Vatremo&quot; to trace them back.</source>
        <translation>已從 (%2, %3) 畫出 %1 個鏈碼；按「Vatremo」把它們追蹤回來。</translation>
    </message>
    <message>
        <source>The code does not come back to its start, so nothing is filled.</source>
        <translation>這個鏈碼沒有回到起點，所以不填滿內部。</translation>
    </message>
    <message>
        <source>The code passes a pixel twice: the trace may not give it back.</source>
        <translation>這個鏈碼兩次經過同一個像素：追蹤未必能把它還原。</translation>
    </message>
    <message>
        <source>Goes down from the search point (X, Y) to the first black pixel of PICTURE and
follows that shape&apos;s outline, as the window&apos;s &quot;Vatremo&quot; button does, then prints
the start pixel, the number of codes, how the trace ended and the codes.

The search runs on a surface the size of the picture, made black and white as in
the window, without the window&apos;s magnified drawing: the result depends on the
picture alone. It opens no window and needs no display.

With --connectivity 4 the shape is the four-connected one, traced by the
textbook&apos;s inner boundary tracing: codes 0 right, 1 up, 2 left, 3 down.

Exit status: 0 traced; 1 no black pixel at or below (X, Y), no heading from the
start pixel, or with four neighbours a search point inside a shape; 2 bad usage,
or a picture that cannot be read.

Examples:
  lunaqir trace square.png 10 0
  lunaqir trace square.png 10 0 --json --limit 0
  lunaqir trace square.png 10 0 --connectivity 4
  lunaqir trace square.png -- 10 -5     (-- before a negative number)</source>
        <translation>從搜尋點 (X, Y) 往下找到 PICTURE 的第一個黑色像素，沿該形狀的輪廓追蹤，
如同視窗的「Vatremo」按鈕，然後印出起點像素、鏈碼數目、追蹤如何結束，以及
各個鏈碼。

搜尋在與圖片同樣大小、如同視窗般轉成黑白的畫布上進行，不含視窗的放大繪圖：
結果只取決於圖片本身。它不開視窗，也不需要圖形顯示環境。

加上 --connectivity 4 時，形狀是四連通的形狀，以教科書的內邊界追蹤法追蹤：
鏈碼 0 右、1 上、2 左、3 下。

結束狀態：0 已追蹤；1 (X, Y) 或其下方沒有黑色像素、起點像素沒有起始方向，
或在四鄰時搜尋點位於形狀內部；2 用法錯誤，或圖片無法讀取。

範例：
  lunaqir trace square.png 10 0
  lunaqir trace square.png 10 0 --json --limit 0
  lunaqir trace square.png 10 0 --connectivity 4
  lunaqir trace square.png -- 10 -5     （負數之前加 --）</translation>
    </message>
    <message>
        <source>8 (the default): eight neighbours, codes 0 to 7; 4: the four-connected shape, traced by the textbook&apos;s inner boundary tracing, codes 0 right, 1 up, 2 left, 3 down. 4 takes no --rule.</source>
        <translation>8（預設）：八鄰，鏈碼 0 到 7；4：四連通的形狀，以教科書的內邊界追蹤法追蹤，鏈碼 0 右、1 上、2 左、3 下。4 不接受 --rule。</translation>
    </message>
    <message>
        <source>--connectivity is 4 or 8, not &quot;%1&quot;</source>
        <translation>--connectivity 只能是 4 或 8，而不是「%1」</translation>
    </message>
    <message>
        <source>--rule chooses among eight-neighbour rules; four neighbours have their one rule, so give --rule or --connectivity 4, not both</source>
        <translation>--rule 是在八鄰的規則之間選擇；四鄰只有一種規則，所以 --rule 與 --connectivity 4 只能擇一，不能同時給</translation>
    </message>
    <message>
        <source>: the search point (%1, %2) is inside a shape: none of its four side neighbours is background
</source>
        <translation>：搜尋點 (%1, %2) 位於形狀內部：它上下左右四個鄰點都不是背景
</translation>
    </message>
    <message>
        <source>Neighbours: four (inner boundary tracing; codes 0 right, 1 up, 2 left, 3 down)
</source>
        <translation>鄰域：四鄰（內邊界追蹤；鏈碼 0 右、1 上、2 左、3 下）
</translation>
    </message>
    <message>
        <source>Perimeter: %1, one pixel a code
</source>
        <translation>周長：%1，每個鏈碼一個像素
</translation>
    </message>
    <message>
        <source>
Four-connected path (each diagonal move as two axis moves through a black pixel):
</source>
        <translation>
四連通路徑（每個斜向走法化為經過一個黑色像素的兩個軸向走法）：
</translation>
    </message>
    <message>
        <source>x: a diagonal move between pixels that touch only at a corner, with no black pixel beside it to go through.
</source>
        <translation>x：只以角相接的兩個像素之間的斜向走法，旁邊沒有可以經過的黑色像素。
</translation>
    </message>
    <message>
        <source>Four neighbours: no side neighbour is background: the start is inside a shape
</source>
        <translation>四鄰：上下左右沒有背景鄰點：起點位於形狀內部
</translation>
    </message>
    <message>
        <source>Four neighbours: dir %1, from the first background side neighbour in the order up, left, down, right; each sweep begins at (dir + 3) mod 4 and dir becomes the move taken
</source>
        <translation>四鄰：dir 為 %1，由上、左、下、右順序中第一個背景鄰點決定；每輪掃視從 (dir + 3) mod 4 開始，dir 隨即變為採用的走法
</translation>
    </message>
    <message>
        <source>, dir %1</source>
        <translation>，dir %1</translation>
    </message>
    <message>
        <source>Step %1 of %2: at %3, heading %4.
Which code does the sweep take? Press 0 to 3, or click a neighbour.</source>
        <translation>第 %1 步，共 %2 步：在 %3，方向 %4。
掃視會採用哪個鏈碼？請按 0 到 3，或按一下鄰點。</translation>
    </message>
    <message>
        <source>no side neighbour of %1 is background: it is inside a shape</source>
        <translation>%1 上下左右沒有背景鄰點：它位於形狀內部</translation>
    </message>
    <message>
        <source>no side neighbour is black: a lone pixel, an outline of 0 codes</source>
        <translation>上下左右沒有黑色鄰點：孤立像素，輪廓有 0 個鏈碼</translation>
    </message>
    <message>
        <source>back on the start pixel %1, the sweep found code %2, the move to the second pixel again: the outline is closed, and that move is not stored</source>
        <translation>回到起點像素 %1，掃視找到鏈碼 %2，也就是再次走向第二個像素：輪廓已閉合，這一步不儲存</translation>
    </message>
    <message>
        <source>Your answer</source>
        <translation>你的答案</translation>
    </message>
    <message>
        <source>Click the grid&apos;s cells to mark the shape, or type its rows of # and . here.</source>
        <translation>點選方格中的格子標出形狀，或在這裡輸入由 # 與 . 組成的各列。</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>檢查</translation>
    </message>
    <message>
        <source>Lunaqir practice</source>
        <translation>Lunaqir 練習</translation>
    </message>
    <message>
        <source>en</source>
        <comment>the practice page&apos;s language tag</comment>
        <translation>zh-Hant</translation>
    </message>
    <message>
        <source>For practice only: this page holds its own answers, so it marks what you write but cannot be a test. Every exercise can also be checked with lunaqir check and its id.</source>
        <translation>僅供練習：本頁含有自己的答案，所以它能批改你寫的答案，但不能當作測驗。每個練習也可以用 lunaqir check 加上它的編號來批改。</translation>
    </message>
    <message>
        <source>How many exercises: 1 to 200; 12 unless given.</source>
        <translation>練習的題數：1 到 200；未指定時為 12。</translation>
    </message>
    <message>
        <source>The first exercise&apos;s seed, 0 to 99999, the next ones counting on from it; a random one unless given.</source>
        <translation>第一道練習的種子，0 到 99999，之後的練習依序往上數；未指定時隨機選取。</translation>
    </message>
    <message>
        <source>a4 (the default) or letter.</source>
        <translation>a4（預設）或 letter。</translation>
    </message>
    <message>
        <source>The PDF file of the worksheet.</source>
        <translation>練習單的 PDF 檔。</translation>
    </message>
    <message>
        <source>Also write the answer key, as a PDF file.</source>
        <translation>同時把解答寫成 PDF 檔。</translation>
    </message>
    <message>
        <source>Put the answer key on the sheet&apos;s last pages.</source>
        <translation>把解答放在練習單的最後幾頁。</translation>
    </message>
    <message>
        <source>Write a worksheet.</source>
        <translation>寫出練習單。</translation>
    </message>
    <message>
        <source>--paper is a4 or letter, not &quot;%1&quot;</source>
        <translation>--paper 只能是 a4 或 letter，而不是「%1」</translation>
    </message>
    <message>
        <source>the key goes in its own file (--answers) or in the sheet (--key-in-sheet), not both</source>
        <translation>解答放在自己的檔案（--answers）或練習單裡（--key-in-sheet），不能兩者都要</translation>
    </message>
    <message>
        <source>%1: %2 exercises from seed %3</source>
        <translation>%1：從種子 %3 起的 %2 道練習</translation>
    </message>
    <message>
        <source>The Moodle XML file to write.</source>
        <translation>要寫入的 Moodle XML 檔。</translation>
    </message>
    <message>
        <source>Write a quiz.</source>
        <translation>寫出測驗。</translation>
    </message>
    <message>
        <source>-o QUIZ.xml is needed</source>
        <translation>需要 -o QUIZ.xml</translation>
    </message>
    <message>
        <source>%1: %2 questions from seed %3</source>
        <translation>%1：從種子 %3 起的 %2 道題目</translation>
    </message>
    <message>
        <source>
  %1
  %2
write many exercises at once: a worksheet to print as a PDF file, with its
answer key, or a Moodle XML quiz; see &apos;lunaqir worksheet --help&apos; and
&apos;lunaqir quiz --help&apos;.</source>
        <translation>
  %1
  %2
一次寫出多道練習：可列印的 PDF 練習單及其解答，或 Moodle XML 測驗；
請見 &apos;lunaqir worksheet --help&apos; 與
&apos;lunaqir quiz --help&apos;。</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 無法寫入：%2</translation>
    </message>
    <message>
        <source>a draw exercise cannot be a short-answer question, since its answer is a picture: choose another kind for a quiz</source>
        <translation>draw 練習不能當簡答題，因為它的答案是一張圖：測驗請選別的題型</translation>
    </message>
    <message>
        <source>The codes: 0 east, 1 north-east, 2 north, 3 north-west, 4 west, 5 south-west, 6 south, 7 south-east.</source>
        <translation>鏈碼：0 東、1 東北、2 北、3 西北、4 西、5 西南、6 南、7 東南。</translation>
    </message>
    <message>
        <source>Check an answer with: lunaqir check %1 ANSWER</source>
        <translation>用這個指令批改答案：lunaqir check %1 ANSWER</translation>
    </message>
    <message>
        <source>Direction of travel: as the tracer walks, with the shape on its left.</source>
        <translation>行進方向：照追蹤器的走法，形狀在它的左邊。</translation>
    </message>
    <message>
        <source>Direction of travel: the other way round from the tracer, with the shape on its right.</source>
        <translation>行進方向：與追蹤器相反，形狀在它的右邊。</translation>
    </message>
    <message>
        <source>Rule: the textbook rule (Moore-neighbour tracing): the trace ends when its first move from the start comes again.</source>
        <translation>規則：教科書規則（Moore 鄰域追蹤）：從起點出發的第一步再次出現時，追蹤結束。</translation>
    </message>
    <message>
        <source>Rule: the first-return rule: the trace ends the first time it comes back to its start pixel.</source>
        <translation>規則：首次返回規則：追蹤第一次回到起點像素時結束。</translation>
    </message>
    <message>
        <source>Lunaqir · seed %1 · page %2</source>
        <translation>Lunaqir · 種子 %1 · 第 %2 頁</translation>
    </message>
    <message>
        <source>Chain codes: answer key</source>
        <translation>鏈碼：解答</translation>
    </message>
    <message>
        <source>Chain codes: worksheet</source>
        <translation>鏈碼：練習單</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>姓名：</translation>
    </message>
    <message>
        <source>Each trace begins at the dotted start pixel, looking from the background above it.</source>
        <translation>每次追蹤都從標了圓點的起點像素開始，從它上方的背景像素看起。</translation>
    </message>
    <message>
        <source>Length: %1</source>
        <translation>長度：%1</translation>
    </message>
    <message>
        <source>First difference: %1</source>
        <translation>一階差分：%1</translation>
    </message>
    <message>
        <source>Shape number: %1</source>
        <translation>形狀數：%1</translation>
    </message>
    <message>
        <source>Also write the same exercises as one web page to practise on any computer, marked in the browser; it refers to nothing outside itself.</source>
        <translation>另外把同樣的題目寫成一個網頁，可在任何電腦上練習，由瀏覽器批改；網頁不引用任何外部資源。</translation>
    </message>
    <message>
        <source>%1 at character %2 is not a four-neighbour code: they run from 0 to 3</source>
        <translation>第 %2 個字元 %1 不是四鄰點鏈碼：四鄰點鏈碼是 0 到 3</translation>
    </message>
    <message>
        <source>The code walks its outline clockwise on the screen, the other way from the tracer, which finds no outline from (%1, %2), just above the start pixel.</source>
        <translation>這個鏈碼在螢幕上順時針走過輪廓，與追蹤器的方向相反；從起點正上方的 (%1, %2) 搜尋，追蹤器找不到輪廓。</translation>
    </message>
    <message>
        <source>The code walks its outline clockwise on the screen, the other way from the tracer: searched from (%1, %2), just above the start pixel, the tracer gives %3.</source>
        <translation>這個鏈碼在螢幕上順時針走過輪廓，與追蹤器的方向相反：從起點正上方的 (%1, %2) 搜尋，追蹤器得到 %3。</translation>
    </message>
    <message>
        <source>(%1, %2) lies outside the picture, which is edited from (%3, %4) to (%5, %6): nothing changed.</source>
        <translation>(%1, %2) 在圖片之外；能編輯的是從 (%3, %4) 到 (%5, %6) 的圖片：沒有改變任何像素。</translation>
    </message>
    <message>
        <source>Shade the squares of the shape the given code describes from the start pixel S at (%1, %2): the pixels it visits and what they enclose.</source>
        <translation>把所給鏈碼從位於 (%1, %2) 的起點像素 S 描述的形狀塗滿：它經過的格子以及它們圍住的部分。</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>它是資料夾</translation>
    </message>
    <message>
        <source>it is over %1 MB, more than any exercise</source>
        <translation>它超過 %1 MB，比任何練習都大</translation>
    </message>
    <message>
        <source>--start is X,Y, two whole numbers up to %1, not &quot;%2&quot;</source>
        <translation>--start 是 X,Y，兩個不超過 %1 的整數，而不是「%2」</translation>
    </message>
    <message>
        <source>the picture would be %1 × %2 pixels; drawings are at most %3 pixels a side and %4 megapixels</source>
        <translation>圖片會是 %1 × %2 像素；畫出的圖每邊最多 %3 像素、總共最多 %4 百萬像素</translation>
    </message>
    <message>
        <source>%1 is one of Qt&apos;s options for a window; this command opens none</source>
        <translation>%1 是 Qt 給視窗用的選項；這個指令不開視窗</translation>
    </message>
    <message>
        <source>the exercise&apos;s id is a string</source>
        <translation>練習的編號必須是字串</translation>
    </message>
    <message>
        <source>the exercise&apos;s shape is a list of rows, each a string of # and .</source>
        <translation>練習的形狀是一串列，每列是由 # 與 . 組成的字串</translation>
    </message>
    <message>
        <source>the exercise&apos;s start is [x, y], two whole numbers inside its shape of %1 × %2</source>
        <translation>練習的起點是 [x, y]，兩個落在 %1 × %2 形狀之內的整數</translation>
    </message>
    <message>
        <source>its answer would need %1 characters; an answer holds at most %2</source>
        <translation>它的答案需要 %1 個字元；答案最多只能有 %2 個字元</translation>
    </message>
    <message>
        <source>%1 is given for two outputs; each needs a file of its own</source>
        <translation>%1 被指定給兩個輸出；每個輸出都需要自己的檔案</translation>
    </message>
    <message>
        <source>%1 and %2 are the same file; each output needs a file of its own</source>
        <translation>%1 與 %2 是同一個檔案；每個輸出都需要自己的檔案</translation>
    </message>
    <message>
        <source>… (%1 characters)</source>
        <translation>…（共 %1 個字元）</translation>
    </message>
    <message>
        <source>standard output cannot be written: %1</source>
        <translation>標準輸出無法寫入：%1</translation>
    </message>
    <message>
        <source>the output is closed or full</source>
        <translation>輸出已關閉或已滿</translation>
    </message>
    <message>
        <source>%1 needs a file name</source>
        <translation>%1 需要一個檔名</translation>
    </message>
    <message>
        <source>-o names standard output, where the exercise is printed; give a file</source>
        <translation>-o 指向標準輸出，而練習本身就印在那裡；請給一個檔案</translation>
    </message>
    <message>
        <source>a draw exercise&apos;s given code closes; this one ends at (%1, %2), not at its start (%3, %4)</source>
        <translation>draw 練習所給的鏈碼必須閉合；這個鏈碼結束於 (%1, %2)，而不是它的起點 (%3, %4)</translation>
    </message>
    <message>
        <source>no file is named</source>
        <translation>沒有指定檔案</translation>
    </message>
    <message>
        <source>This is the answer by %1, begun at another pixel; the exercise asks for %2, from the start pixel S at (%3, %4).</source>
        <translation>這是依%1得到的答案，而且從另一個像素開始；本練習要的是%2，從位於 (%3, %4) 的起點像素 S 開始。</translation>
    </message>
    <message>
        <source>Ids are read as printed, like C7-12, S16MR-40 or C10E-12-V2, in capital or small letters; an id without a version is of version 1 and may have -V1 after it; nothing else is taken: no spaces, no leading zeros.</source>
        <translation>編號照印出的樣子讀入，例如 C7-12、S16MR-40 或 C10E-12-V2，大寫小寫皆可；沒有版本的編號屬第 1 版，後面可加 -V1；其他寫法一概不收：不得有空格，也不得有前導零。</translation>
    </message>
    <message>
        <source>8 (eight neighbours, the default) or 4 (four neighbours, codes 0 to 3, traced by the textbook rule).</source>
        <translation>8（八鄰，預設）或 4（四鄰，鏈碼 0 到 3，以教科書規則追蹤）。</translation>
    </message>
    <message>
        <source>How many codes the outline has, MIN-MAX, such as 10-30; from the size to three times it unless given.</source>
        <translation>輪廓的鏈碼數目，MIN-MAX，例如 10-30；未指定時為大小到大小的三倍。</translation>
    </message>
    <message>
        <source>four neighbours are traced by the textbook rule alone, not by the first-return rule</source>
        <translation>四鄰只以教科書規則追蹤，不用首次返回規則</translation>
    </message>
    <message>
        <source>&quot;%1&quot; names no exercise: this program makes exercises of versions 1 to %2</source>
        <translation>「%1」不對應任何練習：本程式製作第 1 到第 %2 版的練習</translation>
    </message>
    <message>
        <source>--length is two whole numbers of codes, MIN-MAX, from 3 to %1 with MIN no more than MAX, such as 10-30, not &quot;%2&quot;</source>
        <translation>--length 是兩個鏈碼數目 MIN-MAX，從 3 到 %1，MIN 不大於 MAX，例如 10-30，而不是「%2」</translation>
    </message>
    <message>
        <source>among %1 shapes of %2 × %2 pixels, only %3 with outlines of %4 to %5 codes have shape numbers of their own, not the %6 asked for: ask fewer, a larger size or a wider --length</source>
        <translation>在 %1 個 %2 × %2 像素的形狀中，輪廓為 %4 到 %5 個鏈碼且形狀數各不相同的只有 %3 個，而不是要求的 %6 個：請減少題數、加大尺寸或放寬 --length</translation>
    </message>
    <message>
        <source>among %1 shapes of %2 × %2 pixels, only %3 have outlines of %4 to %5 codes, not the %6 asked for: give another --length or --size</source>
        <translation>在 %1 個 %2 × %2 像素的形狀中，輪廓為 %4 到 %5 個鏈碼的只有 %3 個，而不是要求的 %6 個：請改用別的 --length 或 --size</translation>
    </message>
    <message>
        <source>Print one JSON object with the keys id, kind, rule, direction, connectivity, question, shape, start and given; lunaqir check reads it back.</source>
        <translation>印出一個 JSON 物件，含鍵 id、kind、rule、direction、connectivity、question、shape、start 與 given；lunaqir check 可讀回。</translation>
    </message>
    <message>
        <source>the exercise&apos;s connectivity is eight or four</source>
        <translation>練習的連通性只能是 eight 或 four</translation>
    </message>
    <message>
        <source>a four-neighbour draw exercise&apos;s given code is digits 0 to 3</source>
        <translation>四鄰畫圖練習給的鏈碼只能是數字 0 到 3</translation>
    </message>
    <message>
        <source>Code %1: you wrote %2, but this step goes back over the tracer&apos;s step from (%3, %4), where the sweep tests %5 and takes %6; going back is %6 + 2 = %7 (mod 4).</source>
        <translation>第 %1 個鏈碼：你寫了 %2，但這一步是沿追蹤器從 (%3, %4) 出發的那一步走回去；那裡的掃視依序檢查 %5，採用 %6；走回去就是 %6 + 2 = %7（mod 4）。</translation>
    </message>
    <message>
        <source>Digit %1: you wrote %2, but code %3 is %4 and the code before it, code %5, is %6: %4 - %6 = %7 (mod 4).</source>
        <translation>第 %1 位：你寫了 %2，但第 %3 個鏈碼是 %4，它前一個（第 %5 個）鏈碼是 %6：%4 - %6 = %7（mod 4）。</translation>
    </message>
    <message>
        <source>This is the answer on eight neighbours; the exercise counts four: 0 east, 1 north, 2 west, 3 south.</source>
        <translation>這是以八鄰計的答案；本題以四鄰計：0 東、1 北、2 西、3 南。</translation>
    </message>
    <message>
        <source>This is the answer on four neighbours; the exercise counts eight: 0 east, 1 north-east, 2 north and so on round.</source>
        <translation>這是以四鄰計的答案；本題以八鄰計：0 東、1 東北、2 北，依此繞一圈。</translation>
    </message>
    <message>
        <source>Your code number %2, %1, is a code of eight neighbours; the exercise counts four: 0 east, 1 north, 2 west, 3 south.</source>
        <translation>你的第 %2 個鏈碼 %1 是八鄰的鏈碼；本題以四鄰計：0 東、1 北、2 西、3 南。</translation>
    </message>
    <message>
        <source>four-neighbour tracing (the textbook&apos;s inner boundary tracing, ending when the first move from the start comes again)</source>
        <translation>四鄰追蹤（教科書的內邊界追蹤法，當從起點出發的第一步再次出現時結束）</translation>
    </message>
    <message>
        <source>The codes, on four neighbours: 0 east, 1 north, 2 west, 3 south.</source>
        <translation>鏈碼（四鄰）：0 東、1 北、2 西、3 南。</translation>
    </message>
    <message>
        <source>On grids of %1 × %1 pixels, with outlines of %2 to %3 codes.</source>
        <translation>方格為 %1 × %1 像素，輪廓有 %2 到 %3 個鏈碼。</translation>
    </message>
    <message>
        <source>Rule: four-neighbour tracing (the textbook&apos;s inner boundary tracing): the trace ends when its first move from the start comes again.</source>
        <translation>規則：四鄰追蹤（教科書的內邊界追蹤法）：從起點出發的第一步再次出現時，追蹤結束。</translation>
    </message>
    <message>
        <source>Seed %1: %2 exercises, each on a grid of %3 × %3 pixels, with outlines of %4 to %5 codes. Every exercise can be checked with lunaqir check and its id.</source>
        <translation>種子 %1：%2 道練習，每道都在 %3 × %3 像素的方格上，輪廓有 %4 到 %5 個鏈碼。每道練習都能用 lunaqir check 加上它的編號批改。</translation>
    </message>
    <message>
        <source>code (the default), difference, shape-number, normalise, draw, next, stop or resample; several, such as code,difference,draw, are taken in turn.</source>
        <translation>code（預設）、difference、shape-number、normalise、draw、next、stop 或 resample；給多種時（例如 code,difference,draw）依序輪流出題。</translation>
    </message>
    <message>
        <source>code (the default), difference, shape-number, normalise, draw, next, stop or resample.</source>
        <translation>code（預設）、difference、shape-number、normalise、draw、next、stop 或 resample。</translation>
    </message>
    <message>
        <source>For resample: the pixels between nodes, 2 (the default) or 3.</source>
        <translation>用於 resample：節點之間的像素數，2（預設）或 3。</translation>
    </message>
    <message>
        <source>--kind is code, difference, shape-number, normalise, draw, next, stop or resample, not &quot;%1&quot;</source>
        <translation>--kind 只能是 code、difference、shape-number、normalise、draw、next、stop 或 resample，而不是「%1」</translation>
    </message>
    <message>
        <source>the stop and resample kinds are on eight neighbours</source>
        <translation>stop 與 resample 題型只用八鄰</translation>
    </message>
    <message>
        <source>the stop kind asks about the first-return rule, not the textbook rule</source>
        <translation>stop 題型問的是首次返回規則，不是教科書規則</translation>
    </message>
    <message>
        <source>the exercise&apos;s kind is code, difference, shape-number, normalise, draw, next, stop or resample</source>
        <translation>練習的題型只能是 code、difference、shape-number、normalise、draw、next、stop 或 resample</translation>
    </message>
    <message>
        <source>a stop exercise asks about the first-return rule</source>
        <translation>stop 練習問的是首次返回規則</translation>
    </message>
    <message>
        <source>a stop or resample exercise is on eight neighbours</source>
        <translation>stop 或 resample 練習只用八鄰</translation>
    </message>
    <message>
        <source>a next exercise&apos;s given code is the outline&apos;s first codes, short of the last: %1</source>
        <translation>next 練習給的鏈碼是輪廓開頭的幾個鏈碼，不含最後一個：%1</translation>
    </message>
    <message>
        <source>a resample exercise&apos;s spacing is %1 or %2</source>
        <translation>resample 練習的間距只能是 %1 或 %2</translation>
    </message>
    <message>
        <source>this outline&apos;s nodes at a spacing of %1 do not step from node to neighbouring node</source>
        <translation>以間距 %1 取節點時，這條輪廓的節點並非一步步走到相鄰的節點</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an exercise id: ids are like C7-12 or C10E-12-V2 (a kind letter C, F, S, N, D, X, H or G, the size, M for the textbook rule, R for reverse, E or F for eight or four neighbours, for G the spacing, a dash, the seed and the version)</source>
        <translation>「%1」不是練習編號：編號形如 C7-12 或 C10E-12-V2（題型字母 C、F、S、N、D、X、H 或 G，大小，M 表示教科書規則，R 表示反向，E 或 F 表示八鄰或四鄰，G 再加上間距，一個連字號，種子與版本）</translation>
    </message>
    <message>
        <source>Code %1: you wrote %2, but from the node at (%3, %4) the outline&apos;s next node is at (%5, %6): code %7.</source>
        <translation>第 %1 個鏈碼：你寫了 %2，但輪廓從 (%3, %4) 的節點出發，下一個節點在 (%5, %6)：鏈碼 %7。</translation>
    </message>
    <message>
        <source>This is the coarse code begun at another node; it begins at the node of the start pixel S.</source>
        <translation>這是從另一個節點開始的粗鏈碼；它應從起點像素 S 的節點開始。</translation>
    </message>
    <message>
        <source>This walks the whole outline, but the first-return rule stops after code %1, back at S (%2, %3): it ends the first time the trace comes back to its start pixel, whatever of the outline is left.</source>
        <translation>這走完了整條輪廓，但首次返回規則在第 %1 個鏈碼後、回到 S (%2, %3) 時就停了：追蹤第一次回到起點像素時便結束，不管輪廓還剩多少。</translation>
    </message>
    <message>
        <source>The first %1 codes of the outline from the start pixel S at (%2, %3) are given. Write the next code.</source>
        <translation>已給出從位於 (%2, %3) 的起點像素 S 出發的輪廓的前 %1 個鏈碼。寫出下一個鏈碼。</translation>
    </message>
    <message>
        <source>Write the chain code the first-return rule writes from the start pixel S at (%1, %2): it ends the first time the trace comes back to S. Take care: it may stop before it has walked the whole outline.</source>
        <translation>寫出首次返回規則從位於 (%1, %2) 的起點像素 S 出發所寫下的鏈碼：追蹤第一次回到 S 時便結束。注意：它可能在走完整條輪廓之前就停下。</translation>
    </message>
    <message>
        <source>Resample the outline from S at (%1, %2) onto the nodes every %3 pixels (the dots, at columns and rows 0, %3, %4 …): each pixel of the outline, in turn, goes to its nearest node, a half to the smaller number. Write the chain code of the nodes, one code a step from node to node, from S&apos;s node.</source>
        <translation>把從位於 (%1, %2) 的 S 出發的輪廓重新取樣到每隔 %3 個像素的節點上（圓點，在第 0、%3、%4 … 欄與列）：輪廓的每個像素依序歸到最近的節點，恰在中間時歸到較小的座標。寫出節點的鏈碼，從節點到節點每一步一個鏈碼，由 S 的節點開始。</translation>
    </message>
    <message>
        <source>The nodes: + on the background, @ on the shape.</source>
        <translation>節點：背景上為 +，形狀上為 @。</translation>
    </message>
    <message>
        <source>Solid: what the first-return rule writes. Dashed: the whole outline, which the textbook rule walks.</source>
        <translation>實線：首次返回規則寫下的路徑。虛線：整條輪廓，即教科書規則走的路徑。</translation>
    </message>
    <message>
        <source>there is text after a closing quote</source>
        <translation>右引號之後還有文字</translation>
    </message>
    <message>
        <source>it is not UTF-8 text</source>
        <translation>它不是 UTF-8 文字</translation>
    </message>
    <message>
        <source>a quote opened on this line is never closed, so the rest of the file cannot be read</source>
        <translation>這一列開頭的引號沒有結束，所以檔案其餘部分無法讀取</translation>
    </message>
    <message>
        <source>the header names no column %1: the columns name, id and answer are needed</source>
        <translation>標題列沒有 %1 欄：需要 name、id 與 answer 三欄</translation>
    </message>
    <message>
        <source>the row has no name</source>
        <translation>這一列沒有姓名</translation>
    </message>
    <message>
        <source>the row has no id</source>
        <translation>這一列沒有練習編號</translation>
    </message>
    <message>
        <source>it holds no header naming the columns name, id and answer</source>
        <translation>其中沒有列出 name、id 與 answer 三欄的標題列</translation>
    </message>
    <message>
        <source>another start</source>
        <translation>起點不同</translation>
    </message>
    <message>
        <source>the other direction</source>
        <translation>方向相反</translation>
    </message>
    <message>
        <source>the other rule</source>
        <translation>用了另一種規則</translation>
    </message>
    <message>
        <source>the other neighbourhood</source>
        <translation>用了另一種鄰域</translation>
    </message>
    <message>
        <source>too short</source>
        <translation>太短</translation>
    </message>
    <message>
        <source>too long</source>
        <translation>太長</translation>
    </message>
    <message>
        <source>a wrong code</source>
        <translation>鏈碼錯誤</translation>
    </message>
    <message>
        <source>not a code</source>
        <translation>不是鏈碼</translation>
    </message>
    <message>
        <source>%1: %2 of %3 right</source>
        <translation>%1：%3 題答對 %2 題</translation>
    </message>
    <message>
        <source>%1: %2 of %3 right (%4)</source>
        <translation>%1：%3 人中 %2 人答對（%4）</translation>
    </message>
    <message>
        <source>; most often %1</source>
        <translation>；最常見：%1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>Mistakes: %1</source>
        <translation>錯誤：%1</translation>
    </message>
    <message>
        <source>Lunaqir: class report</source>
        <translation>Lunaqir：全班成績報告</translation>
    </message>
    <message>
        <source>%1 students, %2 answers marked (each student&apos;s first answer to each exercise).</source>
        <translation>%1 位學生，批改了 %2 個作答（每位學生每道練習的第一次作答）。</translation>
    </message>
    <message>
        <source>Mistakes by kind</source>
        <translation>各類錯誤</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%2 題中對 %1 題</translation>
    </message>
    <message>
        <source>Scores by student</source>
        <translation>各學生得分</translation>
    </message>
    <message>
        <source>Students</source>
        <translation>學生</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>答對</translation>
    </message>
    <message>
        <source>Marked</source>
        <translation>已批改</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>得分</translation>
    </message>
    <message>
        <source>Exercises</source>
        <translation>練習</translation>
    </message>
    <message>
        <source>Exercise</source>
        <translation>練習</translation>
    </message>
    <message>
        <source>Share right</source>
        <translation>答對比例</translation>
    </message>
    <message>
        <source>Most common mistake</source>
        <translation>最常見的錯誤</translation>
    </message>
    <message>
        <source>Answers</source>
        <translation>作答</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>作答</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>判定</translation>
    </message>
    <message>
        <source>Why</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>right</source>
        <translation>正確</translation>
    </message>
    <message>
        <source>Rows not marked</source>
        <translation>未批改的列</translation>
    </message>
    <message>
        <source>the names are not UTF-8 text</source>
        <translation>姓名清單不是 UTF-8 文字</translation>
    </message>
    <message>
        <source>line %1 of the names holds a control character: %2</source>
        <translation>姓名清單第 %1 列含有控制字元：%2</translation>
    </message>
    <message>
        <source>the name on line %1 is over %2 characters long</source>
        <translation>第 %1 列的姓名超過 %2 個字元</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is on lines %2 and %3: give each student a name of their own</source>
        <translation>「%1」出現在第 %2 列與第 %3 列：請讓每位學生各有不同的姓名</translation>
    </message>
    <message>
        <source>the names are over %1, more than a class</source>
        <translation>姓名超過 %1 個，比一個班級還多</translation>
    </message>
    <message>
        <source>the list holds no name</source>
        <translation>清單中沒有任何姓名</translation>
    </message>
    <message>
        <source>Marks a class&apos;s answers: CSV files with a header naming the columns name, id and answer (in any order; others, such as time, are passed over), one answer a row, as a spreadsheet or the practice page&apos;s &quot;Save my answers&quot; writes them. Each answer is marked as lunaqir check marks it; only a student&apos;s first answer to an exercise counts. Prints each student&apos;s score, each exercise&apos;s share right and most common mistake, and the mistakes counted by kind; or writes them as a report.

Exit status: 0 every row marked (wrong answers are results, not errors); 1 some rows could not be read and were passed over, each named on standard error with its file and line; 2 nothing could be marked, or bad usage.

Examples:
  lunaqir mark answers-*.csv
  lunaqir mark class.csv -o report.html</source>
        <translation>批改全班的作答：CSV 檔，標題列列出 name、id 與 answer 三欄（順序不拘；其他欄位如 time 會略過），每列一個作答，就像試算表或練習網頁的「儲存我的作答」所寫的那樣。每個作答都以 lunaqir check 的方式批改；每位學生每道練習只計第一次作答。印出每位學生的得分、每道練習的答對比例與最常見的錯誤，以及各類錯誤的次數；或寫成一份報告。

結束狀態：0 每一列都已批改（答錯是結果，不是錯誤）；1 有些列無法讀取而略過，每列都會在標準錯誤輸出中標明檔案與列號；2 沒有任何作答可以批改，或用法錯誤。

範例：
  lunaqir mark answers-*.csv
  lunaqir mark class.csv -o report.html</translation>
    </message>
    <message>
        <source>Print the marks as JSON.</source>
        <translation>以 JSON 印出批改結果。</translation>
    </message>
    <message>
        <source>Write the report to a file: a web page (.html) with tables to sort and charts, or a CSV file (.csv), one answer a row.</source>
        <translation>把報告寫入檔案：可排序表格並附圖表的網頁（.html），或每列一個作答的 CSV 檔（.csv）。</translation>
    </message>
    <message>
        <source>Mark a class&apos;s answers.</source>
        <translation>批改全班的作答。</translation>
    </message>
    <message>
        <source>One or more files of answers.</source>
        <translation>一個或多個作答檔。</translation>
    </message>
    <message>
        <source>a file of answers is needed</source>
        <translation>需要一個作答檔</translation>
    </message>
    <message>
        <source>-o names a report ending in .html or .csv, not &quot;%1&quot;</source>
        <translation>-o 指定的報告必須以 .html 或 .csv 結尾，而不是「%1」</translation>
    </message>
    <message>
        <source>it is over %1 MB, more than a class&apos;s answers</source>
        <translation>它超過 %1 MB，比一個班級的作答還多</translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation>無法讀取：%1</translation>
    </message>
    <message>
        <source>no answer could be marked</source>
        <translation>沒有任何作答可以批改</translation>
    </message>
    <message>
        <source>%1: %2 students, %3 answers marked</source>
        <translation>%1：%2 位學生，批改了 %3 個作答</translation>
    </message>
    <message>
        <source>
  %1
mark a class&apos;s answers, saved from the practice page or a spreadsheet, and
write a report; see &apos;lunaqir mark --help&apos;.</source>
        <translation>
  %1
批改從練習網頁或試算表存下的全班作答，並寫出一份報告；
見 &apos;lunaqir mark --help&apos;。</translation>
    </message>
    <message>
        <source>Type your name first, so that your teacher knows whose answers these are.</source>
        <translation>請先輸入你的姓名，老師才知道這是誰的作答。</translation>
    </message>
    <message>
        <source>Nothing to save yet: check an answer first.</source>
        <translation>還沒有可以儲存的作答：請先作答，再按「檢查」。</translation>
    </message>
    <message>
        <source>Saved as %1 in your browser&apos;s downloads. Give that file to your teacher.</source>
        <translation>已存成 %1，在瀏覽器的下載資料夾裡。請把這個檔案交給老師。</translation>
    </message>
    <message>
        <source>Your name</source>
        <translation>你的姓名</translation>
    </message>
    <message>
        <source>Save my answers</source>
        <translation>儲存我的作答</translation>
    </message>
    <message>
        <source>the row has %1 of the %2 columns its header names</source>
        <translation>這一列只有 %1 欄，標題列有 %2 欄</translation>
    </message>
    <message>
        <source>%1&apos;s sheet (seed %2): %3</source>
        <translation>%1 的學習單（種子 %2）：%3</translation>
    </message>
    <message>
        <source>the report would be written over %1, a file of answers</source>
        <translation>報告會覆蓋作答檔 %1</translation>
    </message>
    <message>
        <source>Writes a worksheet of exercises as a PDF file to print: a title, a line for the name, the seed, the eight codes, the direction and the rule, then each exercise with its id, its question, its shape on a grid and a box for the answer. The same choices and seed give the same sheet.

Exit status: 0 written; 2 bad usage, or a file that cannot be written (any file already there is left as it was).

With --class, every student on the list gets a sheet of their own, with their name on it, all in one PDF file: each student&apos;s exercises come from the seed and their name, so that adding a name changes no one else&apos;s sheet. --answers then writes one key for the class, and --html a folder with a page for each student.

Examples:
  lunaqir worksheet --seed 100 -o sheet.pdf --answers key.pdf
  lunaqir worksheet --kind difference --count 6 --paper letter -o sheet.pdf --key-in-sheet
  lunaqir worksheet --class names.txt --seed 7 -o sheets.pdf --answers key.pdf --html pages</source>
        <translation>把練習寫成可列印的 PDF 學習單：標題、姓名欄、種子、八個鏈碼、方向與規則，接著是每道練習的編號、題目、方格上的形狀與作答框。相同的選擇與種子會得到相同的學習單。

結束狀態：0 已寫入；2 用法錯誤，或檔案無法寫入（原有的檔案保持不變）。

使用 --class 時，清單上每位學生都會得到一張寫上自己姓名的學習單，全部在同一個 PDF 檔中：每位學生的練習由種子與姓名決定，所以增加一個姓名不會改變其他人的學習單。此時 --answers 寫出全班一份解答，--html 則是一個資料夾，每位學生一個網頁。

範例：
  lunaqir worksheet --seed 100 -o sheet.pdf --answers key.pdf
  lunaqir worksheet --kind difference --count 6 --paper letter -o sheet.pdf --key-in-sheet
  lunaqir worksheet --class names.txt --seed 7 -o sheets.pdf --answers key.pdf --html pages</translation>
    </message>
    <message>
        <source>A sheet for each student: a UTF-8 text file, one name a line.</source>
        <translation>每位學生一張學習單：UTF-8 文字檔，每列一個姓名。</translation>
    </message>
    <message>
        <source>-o SHEET.pdf is needed, or --html alone for the page</source>
        <translation>需要 -o SHEET.pdf，或只用 --html 寫出網頁</translation>
    </message>
    <message>
        <source>a key goes with a sheet: -o SHEET.pdf is needed</source>
        <translation>解答要搭配學習單：需要 -o SHEET.pdf</translation>
    </message>
    <message>
        <source>%1 would be written over the list of names</source>
        <translation>%1 會覆蓋姓名清單</translation>
    </message>
    <message>
        <source>it is over %1 MB, more than a class&apos;s names</source>
        <translation>它超過 %1 MB，比一個班級的姓名還多</translation>
    </message>
    <message>
        <source>--html with --class names a folder, and %1 is a file</source>
        <translation>搭配 --class 時 --html 指的是資料夾，而 %1 是一個檔案</translation>
    </message>
    <message>
        <source>%1: sheets for %2 students, %3 exercises each, from the class&apos;s seed %4</source>
        <translation>%1：%2 位學生的學習單，每張 %3 道練習，全班種子 %4</translation>
    </message>
    <message>
        <source>Writes exercises as a Moodle XML question file, which Moodle and other learning platforms import: one short-answer question each, with its picture, accepting the digits alone, with a space between each, or in groups of ten. The draw kind has no short answer.

Exit status: 0 written; 2 bad usage, or a file that cannot be written (any file already there is left as it was).

Each question lists the wrong answers students predictably give (the other direction, another start, the other rule, the other neighbourhood) at 0 %, with what lunaqir check says of each as feedback. With --variants, each question is a category of its own holding that many variants (other seeds, the same kind, size, length and rule): a quiz built with &quot;random question&quot; from each category gives each student other exercises.

Examples:
  lunaqir quiz --kind shape-number --count 30 --seed 7 -o quiz.xml
  lunaqir quiz --count 5 --variants 10 --seed 7 -o quiz.xml</source>
        <translation>把練習寫成 Moodle XML 題目檔，供 Moodle 與其他學習平台匯入：每道練習一題簡答題，附上圖片，接受只寫數字、每個數字間空一格，或每十個一組的寫法。畫圖題型沒有簡答。

結束狀態：0 已寫入；2 用法錯誤，或檔案無法寫入（原有的檔案保持不變）。

每題都列出學生常見的錯誤答案（方向相反、起點不同、另一種規則、另一種鄰域），得 0 %，並以 lunaqir check 對它的說明作為回饋。使用 --variants 時，每題自成一個題庫類別，內含指定數量的變體（不同種子，相同題型、大小、長度與規則）：從每個類別抽「隨機題目」組成的測驗，會讓每位學生拿到不同的練習。

範例：
  lunaqir quiz --kind shape-number --count 30 --seed 7 -o quiz.xml
  lunaqir quiz --count 5 --variants 10 --seed 7 -o quiz.xml</translation>
    </message>
    <message>
        <source>Variants of each question, %1 to %2, each question a category.</source>
        <translation>每題的變體數，%1 到 %2，每題一個類別。</translation>
    </message>
    <message>
        <source>Lunaqir seed %1: %2 × %2 pixels, %3 to %4 codes, %5, %6, %7 neighbours</source>
        <translation>Lunaqir 種子 %1：%2 × %2 像素，%3 到 %4 個鏈碼，%5，%6，鄰域 %7</translation>
    </message>
    <message>
        <source>%1: %2 questions of %3 variants each, from seed %4</source>
        <translation>%1：%2 題，每題 %3 個變體，種子 %4</translation>
    </message>
    <message>
        <source>Question %1: %2</source>
        <translation>第 %1 題：%2</translation>
    </message>
    <message>
        <source>%1 variants of one question: a random question from this category gives each student one of them.</source>
        <translation>同一題的 %1 個變體：從這個類別抽出的隨機題目會讓每位學生拿到其中一個。</translation>
    </message>
    <message>
        <source>Lunaqir · %3 · seed %1 · page %2</source>
        <translation>Lunaqir · %3 · 種子 %1 · 第 %2 頁</translation>
    </message>
    <message>
        <source>its columns are separated by semicolons: save it as CSV with commas, with the columns name, id and answer</source>
        <translation>它的欄位以分號分隔：請另存為以逗號分隔的 CSV，並含 name、id 與 answer 三欄</translation>
    </message>
    <message>
        <source>Traces every outline of each picture: the outer outline of every object, the outline of every hole, objects inside holes and so on, as a tree, each with its start, its chain code and its features (length, perimeter, signed area, bounds, the chain-code histogram and the shape number). Pixels beyond the picture are background, so a shape on its edge is closed along it. One picture gives one JSON object; several, or a folder (its pictures in name order), give JSON lines, one picture a line, in the order given; --csv gives one outline a row.

Exit status: 0 every picture read; 1 some could not be read, each named on standard error and, in JSON, as a line with its error; 2 none could be read, or bad usage.

Examples:
  lunaqir outlines page.png
  lunaqir outlines scans/ --csv -o outlines.csv</source>
        <translation>追蹤每張圖片的每一條輪廓：每個物體的外輪廓、每個孔洞的輪廓、孔洞裡的物體，依此類推，組成一棵樹；每條輪廓附上起點、鏈碼與特徵（長度、周長、有號面積、範圍、鏈碼直方圖與形狀數）。圖片以外的像素視為背景，所以貼著邊緣的形狀會沿邊緣封閉。一張圖片輸出一個 JSON 物件；多張圖片或一個資料夾（其中的圖片依名稱排序）輸出 JSON lines，每張圖片一行，依給定的順序；--csv 則每條輪廓一列。

結束狀態：0 每張圖片都已讀取；1 有些無法讀取，每張都會在標準錯誤輸出中標明，JSON 中也以一行註明其錯誤；2 沒有任何圖片能讀取，或用法錯誤。

範例：
  lunaqir outlines page.png
  lunaqir outlines scans/ --csv -o outlines.csv</translation>
    </message>
    <message>
        <source>8 (the default): objects eight-connected, holes four-connected; 4: the reverse, with four-neighbour codes.</source>
        <translation>8（預設）：物體八連通、孔洞四連通；4：反之，並使用四鄰鏈碼。</translation>
    </message>
    <message>
        <source>JSON (the default).</source>
        <translation>JSON（預設）。</translation>
    </message>
    <message>
        <source>CSV: one outline a row, with its picture&apos;s name.</source>
        <translation>CSV：每條輪廓一列，附上圖片名稱。</translation>
    </message>
    <message>
        <source>Pictures read and traced at once; the cores unless given.</source>
        <translation>同時讀取與追蹤的圖片數；未指定時為處理器核心數。</translation>
    </message>
    <message>
        <source>Write to a file instead of standard output.</source>
        <translation>寫入檔案，而不是標準輸出。</translation>
    </message>
    <message>
        <source>Trace every outline.</source>
        <translation>追蹤每一條輪廓。</translation>
    </message>
    <message>
        <source>Pictures, or folders of them.</source>
        <translation>圖片，或放圖片的資料夾。</translation>
    </message>
    <message>
        <source>a picture is needed</source>
        <translation>需要一張圖片</translation>
    </message>
    <message>
        <source>--json or --csv, not both</source>
        <translation>--json 或 --csv 擇一，不能同時使用</translation>
    </message>
    <message>
        <source>the folder holds no picture</source>
        <translation>資料夾裡沒有圖片</translation>
    </message>
    <message>
        <source>%1: there is not enough memory to trace every outline of it</source>
        <translation>%1：記憶體不足，無法追蹤它的每一條輪廓</translation>
    </message>
    <message>
        <source>%1 of %2 pictures, %3 a second, %4 s left</source>
        <translation>%2 張圖片已完成 %1 張，每秒 %3 張，尚餘 %4 秒</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made: %2</source>
        <translation>無法建立資料夾 %1：%2</translation>
    </message>
    <message>
        <source>For %1</source>
        <translation>%1 的練習</translation>
    </message>
    <message>
        <source>Along an outline found with every other, from its start %1: each sweep begins after the pixel it came from, the first after the outline&apos;s last pixel
</source>
        <translation>沿著與其他輪廓一起找到的一條輪廓，從它的起點 %1 開始：每次掃描從它來時的像素之後開始，第一次則從輪廓的最後一個像素之後開始
</translation>
    </message>
    <message>
        <source>Step 0 of %1: on the outline&apos;s start %2, to be swept from its last pixel</source>
        <translation>第 0 步，共 %1 步：在輪廓的起點 %2，將從它的最後一個像素之後開始掃描</translation>
    </message>
    <message>
        <source>Keys
  Enter: in the text box shows the text; on a focused button presses it
  F1: this help
  F2: a picture beneath the drawing hidden and shown (searches still read it)
  F3: markers off and on
  F4: the report beside the drawing, shown and hidden (Ctrl+wheel over it: its text size)
  F11: full screen, and back
  F6: step mode, the next step of the last search; Shift+F6: the step before;
      F7: play or pause (1 to 20 steps a second); Esc: leave. In step mode also
      Right and Left, Page Down and Page Up, and Space (play or pause)
  F5: every outline of the drawing at once, drawn by depth and listed as a tree in
      the report; choose one for step mode, the box, the clipboard and the ant.
      F5 again, or Esc: taken away
  Ctrl++ or Ctrl+=: zoom in; Ctrl+-: zoom out; Ctrl+0: back to one pixel a pixel
  Ctrl+wheel: zoom about the pointer; wheel: scroll down and up; Shift+wheel: across
  Ctrl+V: paste a picture, or a picture file, from the clipboard
  Ctrl+Shift+C: copy the last search&apos;s chain-code report
  F8: practice: an exercise to answer, Enter marks it; F8 again: back
  F9: edit pixels by hand (at zoom 4 or more a click turns a pixel black or
      white, a drag paints); Ctrl+Z: undo the last edit
  Ctrl+S: save the drawing as a PNG picture (an edited picture as it now is)
  Ctrl+P: print a worksheet of exercises: kind, count, seed and key asked first
  Ctrl+Shift+P: print the drawing as it is shown, through the print preview
  Menu or Shift+F10: the menu of every command; a right-click on the Functions
      panel&apos;s caption or frame opens it too

A lesson
  Show Text, click on or just above a character, press Vatremo: the
  outline is traced from the first black pixel below the click, drawn
  three times enlarged, and the box&apos;s details give the chain code.
  Red Ant walks the code over a copy of the enlarged first character, or
  of the enlarged outline when it lies beyond that character.
  Codes: 0 east, 1 north-east, 2 north, 3 north-west, 4 west,
  5 south-west, 6 south, 7 south-east.

Bringing in a picture
  Start Lunaqir with the picture&apos;s file, drop the file or a picture on the
  window, or paste it with Ctrl+V. It is drawn at (10, 10) in black and
  white: black where a pixel is at least half opaque and darker than
  mid-grey.

Markers (drawn over the drawing; searches and the ant never see them)
  Cross: the search point, where the next search starts going down
  Ring: the last search&apos;s start pixel, on the shape and magnified
  Arrow: the way the first step went</source>
        <translation>按鍵
  Enter：在文字方塊中按下時畫出文字；焦點在按鈕上時則按下該按鈕
  F1：本說明
  F2：隱藏或顯示繪圖底下的圖片（搜尋仍會讀取它）
  F3：關閉或開啟標記
  F4：顯示或隱藏繪圖旁的報告（在報告上按 Ctrl+滾輪：調整文字大小）
  F11：全螢幕，再按一次返回
  F6：逐步模式，上次搜尋的下一步；Shift+F6：上一步；
      F7：播放或暫停（每秒 1 到 20 步）；Esc：離開。逐步模式中也可用
      Right 與 Left、Page Down 與 Page Up，以及 Space（播放或暫停）
  F5：一次找出繪圖的每一條輪廓，依深度上色，並在報告中列成一棵樹；
      選一條，逐步模式、訊息方塊、剪貼簿與螞蟻就用它。再按 F5 或 Esc：移除
  Ctrl++ 或 Ctrl+=：放大；Ctrl+-：縮小；Ctrl+0：回到一個像素對一個像素
  Ctrl+滾輪：以指標為中心縮放；滾輪：上下捲動；Shift+滾輪：左右捲動
  Ctrl+V：從剪貼簿貼上圖片或圖片檔
  Ctrl+Shift+C：複製上次搜尋的鏈碼報告
  F8：練習：一道要回答的題目，按 Enter 批改；再按 F8 返回
  F9：手動編輯像素（放大 4 倍以上時，按一下把像素變黑或變白，拖曳則連續塗）；
      Ctrl+Z：復原上一次編輯
  Ctrl+S：將繪圖存成 PNG 圖片（編輯過的圖片照目前的樣子存）
  Ctrl+P：列印練習題卷：先問題型、題數、種子與答案卷
  Ctrl+Shift+P：透過預覽列印目前顯示的繪圖
  Menu 或 Shift+F10：所有指令的選單；在「功能」面板的標題或邊框上按右鍵
      也可開啟

一堂課
  按「顯示文字」，在某個字上或其正上方按一下，再按 Vatremo：從按下處
  正下方的第一個黑色像素開始追蹤輪廓，放大三倍畫出，訊息方塊的詳細內容
  列出鏈碼。「紅螞蟻」讓螞蟻沿著鏈碼，走在放大後的第一個字的副本上；
  輪廓在第一個字之外時，則走在放大後的輪廓的副本上。
  鏈碼：0 東，1 東北，2 北，3 西北，4 西，
  5 西南，6 南，7 東南。

載入圖片
  以圖片檔啟動 Lunaqir、把檔案或圖片拖放到視窗上，或按 Ctrl+V 貼上。
  圖片以黑白畫在 (10, 10)：像素的不透明度至少 50% 且比中灰色暗時為黑色。

標記（畫在繪圖之上；搜尋與螞蟻都看不到它們）
  十字：搜尋點，下一次搜尋從這裡往下找
  圓圈：上次搜尋的起點像素，在形狀上及放大圖上
  箭頭：第一步的方向</translation>
    </message>
    <message>
        <source>
The ant walks the first %1 codes.
</source>
        <translation>
螞蟻只走前 %1 個鏈碼。
</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Functions</source>
        <translation>功能</translation>
    </message>
    <message>
        <source>Clear the window and draw the text at the top left (Enter in the text box does the same)</source>
        <translation>清除視窗，並在左上角畫出文字（在文字方塊中按 Enter 也一樣）</translation>
    </message>
    <message>
        <source>Show Text</source>
        <translation>顯示文字</translation>
    </message>
    <message>
        <source>Trace the outline found straight below the search point and draw it three times enlarged</source>
        <translation>追蹤搜尋點正下方找到的輪廓，並放大三倍畫出</translation>
    </message>
    <message>
        <source>Choose the font of the text: face, size, regular or bold</source>
        <translation>選擇文字的字型：字型名稱、大小、標準或粗體</translation>
    </message>
    <message>
        <source>The text to draw; press Enter to show it</source>
        <translation>要畫的文字；按 Enter 顯示</translation>
    </message>
    <message>
        <source>Let the ant walk the last chain code over a copy of the enlarged outline</source>
        <translation>讓螞蟻沿著上次的鏈碼，走在放大輪廓的副本上</translation>
    </message>
    <message>
        <source>Red Ant</source>
        <translation>紅螞蟻</translation>
    </message>
    <message>
        <source>Stop the ant after its current step</source>
        <translation>讓螞蟻走完目前這一步後停下</translation>
    </message>
    <message>
        <source>Stop Ant</source>
        <translation>停止螞蟻</translation>
    </message>
    <message>
        <source>Leave every step of the ant on the copy, so its whole path stays drawn</source>
        <translation>把螞蟻的每一步都留在副本上，讓整條路徑都留在畫面上</translation>
    </message>
    <message>
        <source>Keep Ant&apos;s Traces</source>
        <translation>保留螞蟻足跡</translation>
    </message>
</context>
<context>
    <name>lunaqir::Commands</name>
    <message>
        <source>Show Text</source>
        <translation>顯示文字</translation>
    </message>
    <message>
        <source>Choose the font (選字型)…</source>
        <translation>選字型…</translation>
    </message>
    <message>
        <source>Vatremo: trace from the search point</source>
        <translation>Vatremo：從搜尋點開始追蹤</translation>
    </message>
    <message>
        <source>Red Ant</source>
        <translation>紅螞蟻</translation>
    </message>
    <message>
        <source>Stop Ant</source>
        <translation>停止螞蟻</translation>
    </message>
    <message>
        <source>Keys and help</source>
        <translation>按鍵與說明</translation>
    </message>
    <message>
        <source>Show the picture</source>
        <translation>顯示圖片</translation>
    </message>
    <message>
        <source>Show the markers</source>
        <translation>顯示標記</translation>
    </message>
    <message>
        <source>Show the report beside the drawing</source>
        <translation>在繪圖旁顯示報告</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>全螢幕</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Back to one screen pixel a pixel</source>
        <translation>回到一個像素對一個螢幕像素</translation>
    </message>
    <message>
        <source>Step mode: the next step</source>
        <translation>逐步模式：下一步</translation>
    </message>
    <message>
        <source>Step mode: the step before</source>
        <translation>逐步模式：上一步</translation>
    </message>
    <message>
        <source>Step mode: play or pause</source>
        <translation>逐步模式：播放或暫停</translation>
    </message>
    <message>
        <source>Leave step mode</source>
        <translation>離開逐步模式</translation>
    </message>
    <message>
        <source>Paste a picture</source>
        <translation>貼上圖片</translation>
    </message>
    <message>
        <source>Copy the report</source>
        <translation>複製報告</translation>
    </message>
    <message>
        <source>Save the drawing…</source>
        <translation>儲存繪圖…</translation>
    </message>
    <message>
        <source>The menu of every command</source>
        <translation>所有指令的選單</translation>
    </message>
    <message>
        <source>Show the first step&apos;s arrow</source>
        <translation>顯示第一步的箭頭</translation>
    </message>
    <message>
        <source>Edit pixels by hand</source>
        <translation>手動編輯像素</translation>
    </message>
    <message>
        <source>Undo the last pixel edit</source>
        <translation>復原上一次像素編輯</translation>
    </message>
    <message>
        <source>Practise: an exercise to answer</source>
        <translation>練習：一道要回答的題目</translation>
    </message>
    <message>
        <source>Print drawing…</source>
        <translation>列印繪圖…</translation>
    </message>
    <message>
        <source>Practise on the drawing: its last outline or a typed character</source>
        <translation>以繪圖練習：上次的輪廓或輸入的字元</translation>
    </message>
    <message>
        <source>Print worksheet…</source>
        <translation>列印練習題卷…</translation>
    </message>
    <message>
        <source>Trace every outline</source>
        <translation>追蹤每一條輪廓</translation>
    </message>
    <message>
        <source>Take every outline away</source>
        <translation>移除每一條輪廓</translation>
    </message>
</context>
<context>
    <name>lunaqir::EveryOutlineMode</name>
    <message>
        <source>… and %1 more: lunaqir outlines on the command line lists every one</source>
        <translation>……還有 %1 條：在命令列執行 lunaqir outlines 可列出全部</translation>
    </message>
    <message>
        <source>hole</source>
        <translation>洞</translation>
    </message>
    <message>
        <source>outer</source>
        <translation>外輪廓</translation>
    </message>
    <message>
        <source>Four neighbours</source>
        <translation>四鄰域</translation>
    </message>
    <message>
        <source>Eight neighbours</source>
        <translation>八鄰域</translation>
    </message>
    <message>
        <source>%1: objects %2, holes %3, Euler number %4</source>
        <translation>%1：物體 %2 個，洞 %3 個，歐拉數 %4</translation>
    </message>
    <message>
        <source>outer outline</source>
        <translation>外輪廓</translation>
    </message>
    <message>
        <source>object in a hole</source>
        <translation>洞中的物體</translation>
    </message>
    <message>
        <source>hole in that</source>
        <translation>其中的洞</translation>
    </message>
    <message>
        <source> (and deeper, by turns)</source>
        <translation>（更深的輪流使用這兩色）</translation>
    </message>
    <message>
        <source>chosen</source>
        <translation>已選取</translation>
    </message>
    <message>
        <source>Outline %1: %2, %3 codes</source>
        <translation>輪廓 %1：%2，%3 個鏈碼</translation>
    </message>
    <message>
        <source>%1: %2, %3 codes</source>
        <translation>%1：%2，%3 個鏈碼</translation>
    </message>
</context>
<context>
    <name>lunaqir::Practice</name>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Practice (F8)</source>
        <translation>練習（F8）</translation>
    </message>
    <message>
        <source>Type the digits; Enter marks the answer</source>
        <translation>輸入數字；按 Enter 批改答案</translation>
    </message>
    <message>
        <source>Mark (Enter)</source>
        <translation>批改（Enter）</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一題</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>答案</translation>
    </message>
    <message>
        <source>Show the sweep of the next step</source>
        <translation>顯示下一步的掃描</translation>
    </message>
    <message>
        <source>A new exercise of the same kind</source>
        <translation>同一種類的新題目</translation>
    </message>
    <message>
        <source>Show the answer</source>
        <translation>顯示答案</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>Click the pixels on the grid, then press Enter</source>
        <translation>在格子上點選像素，再按 Enter</translation>
    </message>
    <message>
        <source>The digits, then Enter</source>
        <translation>輸入數字，再按 Enter</translation>
    </message>
    <message>
        <source>Step %1: the sweep from this pixel, the neighbours it tests in order and the one it takes.</source>
        <translation>第 %1 步：從這個像素出發的掃描，依序檢查的鄰點，以及採用的那一個。</translation>
    </message>
    <message>
        <source>Step %1: the move the code makes from this pixel.</source>
        <translation>第 %1 步：鏈碼從這個像素走的一步。</translation>
    </message>
    <message>
        <source>The answer: %1</source>
        <translation>答案：%1</translation>
    </message>
    <message>
        <source>%1 pixels marked</source>
        <translation>已標記 %1 個像素</translation>
    </message>
    <message>
        <source>From the drawing</source>
        <translation>取自繪圖</translation>
    </message>
    <message>
        <source>An exercise on the last search&apos;s outline, or on the first typed character drawn small</source>
        <translation>以上次搜尋的輪廓，或以縮小畫出的第一個輸入字元出題</translation>
    </message>
    <message>
        <source>Search a small outline (at most %1 pixels a side) or type a character first: then &quot;From the drawing&quot; makes an exercise of it.</source>
        <translation>請先搜尋一個小輪廓（每邊最多 %1 個像素）或輸入一個字元：「取自繪圖」就會以它出題。</translation>
    </message>
    <message>
        <source>Score: %1 of %2 exercises right at the first try, %3 more later (answers: %4)</source>
        <translation>得分：%2 題中 %1 題第一次就答對，另有 %3 題之後答對（共作答 %4 次）</translation>
    </message>
</context>
<context>
    <name>lunaqir::ReportPanel</name>
    <message>
        <source>Play (F7)</source>
        <translation>播放 (F7)</translation>
    </message>
    <message>
        <source>Report (F4)</source>
        <translation>報告 (F4)</translation>
    </message>
    <message>
        <source>◀ Back</source>
        <translation>◀ 上一步</translation>
    </message>
    <message>
        <source>The step before (Shift+F6, Left, Page Up)</source>
        <translation>上一步（Shift+F6、Left、Page Up）</translation>
    </message>
    <message>
        <source>Next ▶</source>
        <translation>下一步 ▶</translation>
    </message>
    <message>
        <source>The next step (F6, Right, Page Down)</source>
        <translation>下一步（F6、Right、Page Down）</translation>
    </message>
    <message>
        <source>Play the steps one after another, or pause (F7, Space)</source>
        <translation>逐一播放各步，或暫停（F7、Space）</translation>
    </message>
    <message>
        <source> a second</source>
        <translation> 步／秒</translation>
    </message>
    <message>
        <source>Steps a second while playing</source>
        <translation>播放時每秒的步數</translation>
    </message>
    <message>
        <source>Leave (Esc)</source>
        <translation>離開 (Esc)</translation>
    </message>
    <message>
        <source>Click on a shape and press &quot;Vatremo&quot;: the chain code appears here.</source>
        <translation>在形狀上按一下，再按「Vatremo」：鏈碼會顯示在這裡。</translation>
    </message>
    <message>
        <source>Drag to make the report wider or narrower</source>
        <translation>拖曳以加寬或縮窄報告</translation>
    </message>
    <message>
        <source>Pause (F7)</source>
        <translation>暫停 (F7)</translation>
    </message>
    <message>
        <source>The view&apos;s zoom: Ctrl++ and Ctrl+- change it, Ctrl+0 gives one pixel a pixel back</source>
        <translation>檢視的縮放倍數：Ctrl++ 與 Ctrl+- 改變它，Ctrl+0 回到一個像素對一個像素</translation>
    </message>
    <message>
        <source>tested, black</source>
        <translation>已檢查，黑</translation>
    </message>
    <message>
        <source>tested, background</source>
        <translation>已檢查，背景</translation>
    </message>
    <message>
        <source>not tested</source>
        <translation>未檢查</translation>
    </message>
    <message>
        <source>the step taken</source>
        <translation>所走的一步</translation>
    </message>
    <message>
        <source>the path so far</source>
        <translation>至今的路徑</translation>
    </message>
    <message>
        <source>The ant&apos;s pace:</source>
        <translation>螞蟻的步調：</translation>
    </message>
    <message>
        <source> ms a step</source>
        <translation> 毫秒一步</translation>
    </message>
    <message>
        <source>How long the ant waits at each step of its walk</source>
        <translation>螞蟻每走一步停留多久</translation>
    </message>
    <message>
        <source>× %1</source>
        <translation>× %1</translation>
    </message>
    <message>
        <source>Predict each step</source>
        <translation>每一步先猜</translation>
    </message>
    <message>
        <source>Each step waits for the class&apos;s guess: press 0 to 7, or click a neighbour, to see the code the sweep takes</source>
        <translation>每一步都等全班先猜：按 0 到 7，或在某個鄰點上按一下，再看掃描採用的鏈碼</translation>
    </message>
    <message>
        <source>Draw a code:</source>
        <translation>畫出鏈碼：</translation>
    </message>
    <message>
        <source>e.g. 0246</source>
        <translation>例如 0246</translation>
    </message>
    <message>
        <source>Digits 0 to 7, drawn from the pixel clicked last, or else where the last search started; Enter draws them</source>
        <translation>數字 0 到 7，從最後按下的像素畫起，否則從上次搜尋的起點畫起；按 Enter 畫出</translation>
    </message>
    <message>
        <source>Draw</source>
        <translation>畫出</translation>
    </message>
    <message>
        <source>Searches trace by:</source>
        <translation>搜尋的追蹤方式：</translation>
    </message>
    <message>
        <source>the window&apos;s rule</source>
        <translation>視窗的規則</translation>
    </message>
    <message>
        <source>the textbook rule</source>
        <translation>教科書的規則</translation>
    </message>
    <message>
        <source>four neighbours</source>
        <translation>四鄰點</translation>
    </message>
    <message>
        <source>The rule &quot;Vatremo&quot;, the box, the enlarged outline and the ant use; the report names it</source>
        <translation>「Vatremo」、訊息方塊、放大的輪廓與螞蟻所用的規則；報告會寫明它</translation>
    </message>
    <message>
        <source>where the step stands</source>
        <translation>這一步所在的像素</translation>
    </message>
</context>
<context>
    <name>lunaqir::StepMode</name>
    <message>
        <source>Step mode replays the last search: click on a shape and press &quot;Vatremo&quot; first.</source>
        <translation>逐步模式重播上次的搜尋：請先在形狀上按一下，再按「Vatremo」。</translation>
    </message>
    <message>
        <source>The textbook rule finds nothing to trace from this search point.</source>
        <translation>從這個搜尋點，教科書規則找不到可追蹤的對象。</translation>
    </message>
    <message>
        <source>%1.
The end: %2.</source>
        <translation>%1。
結束：%2。</translation>
    </message>
    <message>
        <source>%1.
No black pixel lies below the search point.</source>
        <translation>%1。
搜尋點下方沒有黑色像素。</translation>
    </message>
    <message>
        <source>Your guess, %1: right.</source>
        <translation>你猜的 %1：正確。</translation>
    </message>
    <message>
        <source>Your guess, %1: the sweep took %2.</source>
        <translation>你猜的 %1：掃描採用的是 %2。</translation>
    </message>
    <message>
        <source>Four neighbours find nothing to trace from this search point.</source>
        <translation>從這個搜尋點以四鄰點找不到可追蹤的輪廓。</translation>
    </message>
    <message>
        <source>The window&apos;s rule finds nothing to trace from this search point.</source>
        <translation>從這個搜尋點以視窗的規則找不到可追蹤的輪廓。</translation>
    </message>
    <message>
        <source>Predicting: the codes of the steps shown so far, %1 of %2.

</source>
        <translation>預測中：只列出已經顯示的步驟的鏈碼，%2 個中的 %1 個。

</translation>
    </message>
</context>
<context>
    <name>lunaqir::TForm1</name>
    <message>
        <source>× %1</source>
        <translation>× %1</translation>
    </message>
    <message>
        <source>Print drawing</source>
        <translation>列印繪圖</translation>
    </message>
    <message>
        <source>Print worksheet</source>
        <translation>列印練習題卷</translation>
    </message>
    <message>
        <source>The next search traces by %1. The report is the last search&apos;s, by %2.</source>
        <translation>下一次搜尋以%1追蹤。報告仍是上一次搜尋的，以%2追蹤。</translation>
    </message>
    <message>
        <source>Print the answer key</source>
        <translation>列印答案卷</translation>
    </message>
    <message>
        <source>The drawing changed, so every outline was taken away: F5 traces them again.</source>
        <translation>繪圖已改變，所以每一條輪廓都已移除：按 F5 重新追蹤。</translation>
    </message>
</context>
<context>
    <name>lunaqir::WorksheetDialog</name>
    <message>
        <source>Print worksheet</source>
        <translation>列印練習題卷</translation>
    </message>
    <message>
        <source>the chain code</source>
        <translation>鏈碼</translation>
    </message>
    <message>
        <source>the first difference</source>
        <translation>一階差分</translation>
    </message>
    <message>
        <source>the shape number</source>
        <translation>形狀數</translation>
    </message>
    <message>
        <source>the code normalised for its start</source>
        <translation>起點正規化的碼</translation>
    </message>
    <message>
        <source>the shape drawn from a code</source>
        <translation>由碼畫出形狀</translation>
    </message>
    <message>
        <source>Exercises on:</source>
        <translation>練習題型：</translation>
    </message>
    <message>
        <source>How many:</source>
        <translation>題數：</translation>
    </message>
    <message>
        <source>The same seed prints the same sheet again</source>
        <translation>同一個種子會印出同一份練習題卷</translation>
    </message>
    <message>
        <source>Another</source>
        <translation>換一個</translation>
    </message>
    <message>
        <source>A new seed: other exercises</source>
        <translation>新的種子：另一組練習</translation>
    </message>
    <message>
        <source>Seed:</source>
        <translation>種子：</translation>
    </message>
    <message>
        <source> pixels a side</source>
        <translation> 像素見方</translation>
    </message>
    <message>
        <source>Grid:</source>
        <translation>格子：</translation>
    </message>
    <message>
        <source>the first-return rule (the window&apos;s)</source>
        <translation>首次返回規則（視窗所用）</translation>
    </message>
    <message>
        <source>the textbook rule</source>
        <translation>教科書規則</translation>
    </message>
    <message>
        <source>Rule:</source>
        <translation>規則：</translation>
    </message>
    <message>
        <source>after the sheet, in the same print</source>
        <translation>接在練習題卷後，同一次列印</translation>
    </message>
    <message>
        <source>printed on its own, after the sheet</source>
        <translation>在練習題卷後另外列印</translation>
    </message>
    <message>
        <source>none</source>
        <translation>不印</translation>
    </message>
    <message>
        <source>Answer key:</source>
        <translation>答案卷：</translation>
    </message>
    <message>
        <source>Preview…</source>
        <translation>預覽…</translation>
    </message>
    <message>
        <source>the next code</source>
        <translation>下一個鏈碼</translation>
    </message>
    <message>
        <source>where the first-return rule stops</source>
        <translation>首次返回規則在哪裡停下</translation>
    </message>
    <message>
        <source>the outline resampled onto nodes</source>
        <translation>重新取樣到節點上的輪廓</translation>
    </message>
</context>
</TS>
