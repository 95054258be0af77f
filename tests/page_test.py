#!/usr/bin/python3
"""The practice page in headless Chromium: answers typed into it are marked
with the verdict kind, position and sentence `lunaqir check` gives the same
answers, in both languages; the answers a student saves are the ones made,
and `lunaqir mark` marks them as the page did.

page_test.py WRITE_PAGE LUNAQIR OUT_DIR
"""
import csv
import io
import json
import os
import re
import shutil
import subprocess
import sys
import time
from datetime import datetime, timedelta, timezone

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

WRITE_PAGE, LUNAQIR, OUT = sys.argv[1:4]
os.makedirs(OUT, exist_ok=True)
# Debian's driver, never one Selenium would fetch.
os.environ["SE_OFFLINE"] = "true"
ENV = dict(os.environ, QT_QPA_PLATFORM="offscreen", LANGUAGE="", LC_ALL="C")

CELL = 20  # SVG units a pixel on the page's grids
DX = [1, 1, 0, -1, -1, -1, 0, 1]
DY = [0, -1, -1, -1, 0, 1, 1, 1]

# C12-7 is traced differently by the two rules; D7-3 is small enough to click.
# Then the second version: four neighbours, the next code, where the
# first-return rule stops, and outlines resampled onto nodes.
IDS = ["C12-7", "C10R-4", "F10-5", "S10-6", "N10-8", "D7-3", "D10-2", "C10F-3-V2", "F10RF-5-V2", "X10E-5-V2",
       "X12RF-9-V2", "H10E-17-V2", "G12E2-5-V2", "G16E3-7-V2"]

# Shape numbers and normalised codes whose answer begins at step 7, 14, 6 and
# 16 of the outline: the smallest rotation is not the one at the start.
ROTATED = ["S10-1", "S10-2", "N10-1", "N10-2"]

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message)


def lunaqir(*args):
    return subprocess.run([LUNAQIR, *args], capture_output=True, text=True, env=ENV, check=False)


def exercise(ex_id):
    run = lunaqir("exercise", ex_id, "--json", "--answer")
    assert run.returncode == 0, run.stderr
    return json.loads(run.stdout)


def other_rule_id(ex_id):
    m = re.fullmatch(r"([A-Z])([0-9]+)(M?)(R?)-([0-9]+)", ex_id)
    return f"{m[1]}{m[2]}{'' if m[3] else 'M'}{m[4]}-{m[5]}"


def cli_verdict(ex_id, answer, language="en"):
    """(kind, position, sentence) as lunaqir check gives them."""
    run = lunaqir("--lang", language, "check", ex_id, answer, "--json")
    if run.returncode == 2:
        first = run.stderr.splitlines()[0]
        return ("refused", "", first.split(": ", 1)[1])
    v = json.loads(run.stdout)
    kind = "correct" if v["correct"] else v["kind_of_mistake"]
    return (kind, "" if v["position"] is None else str(v["position"]), v["explanation"])


def flipped(rows, x, y):
    row = rows[y]
    rows = list(rows)
    rows[y] = row[:x] + ("." if row[x] == "#" else "#") + row[x + 1:]
    return rows


def answers(ex):
    """Right and wrong answers to one exercise, each a (why, text) pair."""
    if ex["kind"] == "draw":
        rows = ex["answer"]
        sx, sy = ex["start"]
        return [
            ("right", "\n".join(rows)),
            ("right, one line", "".join(rows)),
            ("the start pixel left out", "\n".join(flipped(rows, sx, sy))),
            ("a corner pixel added", "\n".join(flipped(rows, 0, len(rows) - 1))),
            ("a row short", "\n".join(rows[:-1])),
            ("a pixel over", "\n".join(rows) + "."),
            ("not a pixel", "\n".join(rows).replace(".", "o", 1)),
        ]
    a = ex["answer"]
    if len(a) == 1:  # the next code
        return [("right", a), ("a wrong digit", str((int(a) + 1) % 4)), ("two digits", a + a),
                ("an 8", "8"), ("empty", " ")]
    directions = 4 if ex.get("connectivity") == "four" else 8
    wrong = a[:2] + str((int(a[2]) + 3) % directions) + a[3:]
    table = [
        ("right", a),
        ("right, spaced", " ".join(a)),
        ("begun elsewhere", a[1:] + a[:1]),
        ("one shorter", a[:-1]),
        ("one longer", a + a[0]),
        ("a wrong digit", wrong),
        ("an 8", a[:1] + "8" + a[1:]),
        ("empty", " , "),
    ]
    if ex.get("connectivity") == "four":
        table.append(("a code of eight neighbours", a[:3] + "5" + a[4:]))
    if ex["kind"] == "code" and re.fullmatch(r"[A-Z][0-9]+M?R?-[0-9]+", ex["id"]):
        back = "".join(str((int(c) + 4) % 8) for c in reversed(a))
        table.append(("walked the other way", back))
        table.append(("the other way, begun elsewhere", back[2:] + back[:2]))
        other = exercise(other_rule_id(ex["id"]))["answer"]
        table.append(("by the other rule", other))
        table.append(("by the other rule, begun elsewhere", other[2:] + other[:2]))
    return table


def start_browser():
    options = Options()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--window-size=1000,1400", "--host-resolver-rules=MAP * ~NOTFOUND"):
        options.add_argument(argument)
    return webdriver.Chrome(service=Service(executable_path="/usr/bin/chromedriver"), options=options)


def write_page(path, ids, language="en"):
    run = subprocess.run([WRITE_PAGE, "--lang", language, path, *ids], capture_output=True, text=True, env=ENV,
                         check=False)
    assert run.returncode == 0, run.stderr
    with open(path, encoding="utf-8") as f:
        html = f.read()
    for outside in ("http://", "https://", 'src="//', "src='//", "url(//", "@import"):
        if outside in html:
            fail(f"{path} refers outside itself: {outside}")
    return html


def check_answer(driver, ex_id, text, enter=False):
    section = driver.find_element(By.ID, "exercise-" + ex_id)
    box = section.find_element(By.CLASS_NAME, "answer")
    box.clear()
    if enter:
        box.send_keys(text + Keys.ENTER)
    else:
        box.send_keys(text)
        section.find_element(By.CLASS_NAME, "check").click()
    out = section.find_element(By.CLASS_NAME, "verdict")
    return section, out.get_attribute("data-kind"), out.get_attribute("data-position"), out.text


def step_shown(section, whose="outline"):
    """Where the outline's move (green), or the student's (red), is drawn from and to."""
    step = section.find_element(By.CLASS_NAME, whose + "-step")
    if step.get_attribute("visibility") != "visible":
        return None
    return step.get_attribute("data-from"), step.get_attribute("data-to")


def pixel_shown(section):
    pixel = section.find_element(By.CLASS_NAME, "wrong-pixel")
    if pixel.get_attribute("visibility") != "visible":
        return None
    return (pixel.get_attribute("x"), pixel.get_attribute("y"))


def point_after(ex, codes):
    four = ex.get("connectivity") == "four"
    x, y = ex["start"]
    for c in codes:
        d = 2 * int(c) if four else int(c)
        x, y = x + DX[d], y + DY[d]
    return f"{x},{y}"


def mark_all(driver, exercises, language="en"):
    seen = set()
    for ex in exercises:
        for why, text in answers(ex):
            section, kind, position, words = check_answer(driver, ex["id"], text)
            expected = cli_verdict(ex["id"], text, language)
            seen.add(expected[0])
            if (kind, position, words) != expected:
                fail(f"{language} {ex['id']} {why} {text!r}: page {(kind, position, words)}, "
                     f"lunaqir check {expected}")
            # The first wrong code of an outline is drawn from the pixel its
            # step leaves; next's one digit is the step after the given ones.
            if ex["kind"] in ("code", "stop", "next") and kind == "wrong_code":
                code = ex.get("given", "") + ex["answer"] if ex["kind"] == "next" else ex["answer"]
                i = int(position) - 1 + len(ex.get("given", "") if ex["kind"] == "next" else "")
                here = point_after(ex, code[:i])
                want = (here, point_after(ex, code[:i + 1]))
                shown = step_shown(section)
                if shown != want:
                    fail(f"{ex['id']} {why}: the green arrow is {shown}, the outline's move {want}")
                typed = text.replace(" ", "")[int(position) - 1]
                student = (here, point_after(ex, code[:i] + typed))
                if step_shown(section, "student") != student:
                    fail(f"{ex['id']} {why}: the red arrow is {step_shown(section, 'student')}, the move typed {student}")
            if ex["kind"] == "draw" and kind == "wrong_code":
                width = len(ex["answer"][0])
                i = int(position) - 1
                shown = pixel_shown(section)
                want = (str(i % width * CELL), str(i // width * CELL))
                if shown != want:
                    fail(f"{ex['id']} {why}: the pixel outlined is at {shown}, the first wrong at {want}")
            if kind == "correct" and step_shown(section) is not None:
                fail(f"{ex['id']} {why}: an arrow over a right answer")
    for kind in ("correct", "other_start", "other_direction", "other_rule", "other_connectivity", "too_short",
                 "too_long", "wrong_code", "refused"):
        if kind not in seen:
            fail(f"no answer in the table is marked {kind}")


def first_difference(code):
    """Digit k: the turn from code k - 1 to code k, the first compared with the last."""
    return "".join(str((int(code[k]) - int(code[k - 1])) % 8) for k in range(len(code)))


def rotated_steps(driver):
    """A wrong digit of a shape number or of a normalised code: its green
    arrow is the move that digit speaks of, found by rotating the first
    difference, or the code, to where the answer begins."""
    path = os.path.join(OUT, "rotated.html")
    write_page(path, ROTATED)
    driver.get("file://" + os.path.abspath(path))
    for ex_id in ROTATED:
        ex = exercise(ex_id)
        code = exercise("C" + ex_id[1:])["answer"]  # the same shape, start, rule and direction
        digits = first_difference(code) if ex["kind"] == "shape-number" else code
        answer = ex["answer"]
        offset = (digits + digits).find(answer)
        if offset <= 0:
            fail(f"{ex_id}: the answer does not begin at a later step ({offset})")
            continue
        for i in (2, len(code) // 2, len(code) - 1):
            for turn in range(1, 8):
                wrong = answer[:i] + str((int(answer[i]) + turn) % 8) + answer[i + 1:]
                section, kind, position, _ = check_answer(driver, ex_id, wrong)
                if (kind, position) == ("wrong_code", str(i + 1)):
                    break
            else:
                fail(f"{ex_id}: no wrong digit at {i + 1} is marked there")
                continue
            j = (offset + i) % len(code)
            want = (point_after(ex, code[:j]), point_after(ex, code[:j + 1]))
            if step_shown(section) != want:
                fail(f"{ex_id} digit {i + 1}: the green arrow is {step_shown(section)}, step {j + 1}'s move {want}")


def draw_by_clicks(driver, ex):
    section = driver.find_element(By.ID, "exercise-" + ex["id"])
    cells = section.find_elements(By.CSS_SELECTOR, "rect.cell")
    width = len(ex["answer"][0])
    for y, row in enumerate(ex["answer"]):
        for x, pixel in enumerate(row):
            if pixel == "#":
                cells[y * width + x].click()
    section.find_element(By.CLASS_NAME, "check").click()
    out = section.find_element(By.CLASS_NAME, "verdict")
    kind = out.get_attribute("data-kind")
    if kind != "correct":
        fail(f"{ex['id']} drawn by clicking its cells: {kind}")
    return kind, out.get_attribute("data-position"), out.text


# What a student does at home, in order: (exercise, which answer of its
# table, or the text typed). Mistakes of several kinds; N10-8 answered wrong,
# then right after another; one unreadable with letters, one with quotes and
# commas the file must quote; one checked with Enter, one drawn by clicks.
HOMEWORK = [
    ("C12-7", "by the other rule"),
    ("C10R-4", "walked the other way"),
    ("F10-5", "begun elsewhere"),
    ("S10-6", "one shorter"),
    ("N10-8", "a wrong digit"),
    ("D7-3", "a corner pixel added"),
    ("N10-8", "right"),
    ("C10F-3-V2", "a code of eight neighbours"),
    ("F10RF-5-V2", "right, spaced", "enter"),
    ("X10E-5-V2", "abc", "typed"),
    ("X12RF-9-V2", "two digits"),
    ("H10E-17-V2", "empty"),  # nothing typed: no try, and not saved
    ("H10E-17-V2", "-1", "typed"),  # written as text for a spreadsheet, read back as typed
    ("G12E2-5-V2", '1,2 "3"', "typed"),
    ("D10-2", "right", "clicks"),
]

# Names typed, and the file each is saved as: any script kept, the
# characters a file system refuses or reads as a path replaced, cut at 60
# characters without splitting one outside the BMP.
NAMES = [
    ('a*b?c"d<e>f|g\\h', "answers-a_b_c_d_e_f_g_h.csv"),
    ("x\x01y\tz\x7f", "answers-x_y_z_.csv"),
    ("\u3000王 小明\u3000", "answers-王_小明.csv"),
    ("a" * 59 + "\U00020BB7" * 2, "answers-" + "a" * 59 + "\U00020BB7.csv"),
]

ISO_TIME = re.compile(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z")


def do_homework(driver, exercises):
    """Answers as HOMEWORK says: (id, text, the page's verdict) for each."""
    by_id = {ex["id"]: ex for ex in exercises}
    made = []
    for ex_id, why, *how in HOMEWORK:
        how = how[0] if how else "button"
        ex = by_id[ex_id]
        if how == "clicks":
            text = "\n".join(ex["answer"])
            verdict = draw_by_clicks(driver, ex)
        else:
            text = why if how == "typed" else dict(answers(ex))[why]
            verdict = check_answer(driver, ex_id, text, enter=how == "enter")[1:]
        if text.strip(" ,\n\r\t"):
            made.append((ex_id, text, verdict))
    return made


def save(driver, folder, name):
    """Types NAME, presses Save my answers and waits for what it saves: the
    note's state and the file, or None."""
    for f in os.listdir(folder):
        os.remove(os.path.join(folder, f))
    box = driver.find_element(By.ID, "student-name")
    box.clear()
    if all(c.isprintable() and ord(c) < 0x10000 for c in name):
        box.send_keys(name)
    else:  # what the driver cannot type
        driver.execute_script("arguments[0].value = arguments[1]", box, name)
    driver.find_element(By.ID, "save-answers").click()
    state = driver.find_element(By.ID, "saving-note").get_attribute("data-state")
    deadline = time.monotonic() + (20 if state == "saved" else 1.5)
    while time.monotonic() < deadline:
        files = os.listdir(folder)
        if len(files) == 1 and not files[0].endswith(".crdownload") and not files[0].startswith("."):
            return state, os.path.join(folder, files[0])
        time.sleep(0.1)
    return state, None


def check_saved(path, name, made, began, ended):
    """The file is UTF-8 with a byte-order mark and RFC 4180 CSV: its rows
    the attempts in order, as typed, at times in order while they were made."""
    with open(path, "rb") as f:
        raw = f.read()
    if not raw.startswith(b"\xef\xbb\xbfname,id,answer,time\r\n"):
        fail(f"{path} begins {raw[:40]!r}")
        return
    text = raw[3:].decode("utf-8")
    rows = list(csv.reader(io.StringIO(text, newline=""), strict=True))
    # A cell a spreadsheet would take for a formula is written after an apostrophe.
    def cell(text):
        return "'" + text if text[:1] in ("=", "+", "-", "@", "\t", "\r") else text
    want = [[cell(name), ex_id, cell(answer)] for ex_id, answer, _ in made]
    if [row[:3] for row in rows[1:]] != want:
        fail(f"{path}: rows {rows[1:]}, attempts made {want}")
    # Written again by Python's own writer: CRLF, and quotes only where needed.
    again = io.StringIO()
    csv.writer(again, lineterminator="\r\n").writerows(rows)
    if again.getvalue() != text:
        fail(f"{path} is not the CSV of its rows: {text!r}")
    times = [row[3] for row in rows[1:] if len(row) == 4]
    if not all(ISO_TIME.fullmatch(t) for t in times) or len(times) != len(made):
        fail(f"{path}: times {times}")
        return
    at = [datetime.strptime(t, "%Y-%m-%dT%H:%M:%S.%fZ").replace(tzinfo=timezone.utc) for t in times]
    if at != sorted(at) or at[0] < began - timedelta(seconds=1) or at[-1] > ended + timedelta(seconds=1):
        fail(f"{path}: times {times}, not in order between {began} and {ended}")


def check_marked(path, name, made, language):
    """lunaqir mark gives each exercise's first attempt the verdict the page
    showed for it, and passes over the later ones."""
    run = lunaqir("mark", "--lang", language, path, "--json")
    if run.returncode != 0:
        fail(f"lunaqir mark {path}: exit status {run.returncode}, {run.stderr}")
        return
    result = json.loads(run.stdout)
    first = {}
    for ex_id, answer, verdict in made:
        first.setdefault(ex_id, (answer, verdict))
    right = sum(verdict[0] == "correct" for _, verdict in first.values())
    if [(s["name"], s["right"], s["marked"]) for s in result["students"]] != [(name, right, len(first))]:
        fail(f"{language}: lunaqir mark's students {result['students']}, want {name} {right} of {len(first)}")
        return
    marked = {a["id"]: a for a in result["students"][0]["answers"]}
    if sorted(marked) != sorted(first):
        fail(f"{language}: lunaqir mark marked {sorted(marked)}, the first attempts are at {sorted(first)}")
    for ex_id, (answer, verdict) in first.items():
        a = marked.get(ex_id)
        if a is None:
            continue
        mistake = "refused" if a["kind_of_mistake"] == "unreadable" else a["kind_of_mistake"]
        got = ("correct" if a["correct"] else mistake, "" if a["position"] is None else str(a["position"]),
               a["explanation"])
        if (a["answer"], got) != (answer, verdict):
            fail(f"{language} {ex_id} {answer!r}: the page {verdict}, lunaqir mark {a['answer']!r} {got}")
    for e in result["exercises"]:
        if (e["marked"], e["right"]) != (1, int(first.get(e["id"], ("", ("",)))[1][0] == "correct")):
            fail(f"{language}: lunaqir mark's exercise {e}")
    if result["skipped"]:
        fail(f"{language}: lunaqir mark skipped {result['skipped']}")


def save_and_mark(driver, page, exercises, language, name, file):
    """A student's evening on a fresh page: saving asks for a name first, has
    nothing to save before an answer is checked, then saves every attempt."""
    folder = os.path.join(OUT, "downloads-" + language)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    driver.get("file://" + os.path.abspath(page))
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": folder})
    note = driver.find_element(By.ID, "saving-note")
    for typed, state in (("", "name-first"), (name, "nothing-yet")):
        shown, path = save(driver, folder, typed)
        if (shown, path) != (state, None) or not note.text:
            fail(f"{language}: saving with the name {typed!r} and nothing checked: {shown} {path} {note.text!r}")
    if language == "zh_TW" and not any("\u4e00" <= c <= "\u9fff" for c in note.text):
        fail(f"the Chinese page says in English: {note.text}")
    began = datetime.now(timezone.utc)
    made = do_homework(driver, exercises)
    state, path = save(driver, folder, name)
    ended = datetime.now(timezone.utc)
    if state != "saved" or path is None:
        fail(f"{language}: nothing saved for {name!r}: {state}")
        return None, began
    if os.path.basename(path) != file:
        fail(f"{language}: the name {name!r} saved as {path}, not {file}")
    if os.path.basename(path) not in note.text:
        fail(f"{language}: saved as {path}, the page says {note.text!r}")
    check_saved(path, name.strip(), made, began, ended)
    check_marked(path, name.strip(), made, language)
    return made, began


def main():
    exercises = [exercise(i) for i in IDS]
    english = os.path.join(OUT, "page.html")
    write_page(english, IDS)
    chinese = os.path.join(OUT, "page_zh_TW.html")
    html_zh = write_page(chinese, IDS, "zh_TW")
    if 'lang="zh-Hant"' not in html_zh:
        fail("the Chinese page does not say its language")

    driver = start_browser()
    try:
        driver.get("file://" + os.path.abspath(english))
        mark_all(driver, exercises)
        driver.refresh()  # a blank grid to click on
        draw_by_clicks(driver, next(ex for ex in exercises if ex["id"] == "D7-3"))
        loaded = driver.execute_script("return performance.getEntriesByType('resource').length")
        if loaded != 0:
            fail(f"the page loaded {loaded} resources")
        driver.save_screenshot(os.path.join(OUT, "page.png"))
        # A resample exercise answered with one wrong code, as the note shows it.
        resample = next(ex for ex in exercises if ex["kind"] == "resample")
        a = resample["answer"]
        section, _, _, _ = check_answer(driver, resample["id"], a[:1] + str((int(a[1]) + 1) % 8) + a[2:])
        section.screenshot(os.path.join(OUT, "page-resample.png"))
        if not section.find_elements(By.CSS_SELECTOR, "circle.node"):
            fail(f"{resample['id']}: no nodes drawn on its grid")
        rotated_steps(driver)

        made, began = save_and_mark(driver, english, exercises, "en", "  Ann / B: Lee  ", "answers-Ann___B__Lee.csv")
        folder = os.path.join(OUT, "downloads-en")
        for typed, file in NAMES:
            _, path = save(driver, folder, typed)
            if path is None or os.path.basename(path) != file:
                fail(f"the name {typed!r} saved as {path}, not {file}")
            elif made:
                check_saved(path, typed.strip(), made, began, datetime.now(timezone.utc))
        loaded = driver.execute_script("return performance.getEntriesByType('resource').length")
        if loaded != 0:
            fail(f"saving loaded {loaded} resources")

        driver.get("file://" + os.path.abspath(chinese))
        mark_all(driver, exercises, "zh_TW")
        wrong = exercises[0]["answer"][:-1]
        _, kind, position, words = check_answer(driver, IDS[0], wrong)
        if not any("\u4e00" <= c <= "\u9fff" for c in words):
            fail(f"the Chinese page marks in English: {words}")
        driver.save_screenshot(os.path.join(OUT, "page_zh_TW.png"))
        save_and_mark(driver, chinese, exercises, "zh_TW", "王小明", "answers-王小明.csv")
    finally:
        driver.quit()
    if failures:
        sys.exit(f"{len(failures)} failures")
    print("the page marks as lunaqir check does, and lunaqir mark marks its saved answers as it did")


main()
