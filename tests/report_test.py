#!/usr/bin/python3
"""A class report from `lunaqir mark` in headless Chromium, in both
languages: its tables sort by the heading clicked, numbers as numbers and
then the other way, its charts' bars match the counts, and nothing outside
the file loads, whatever a name holds.

report_test.py LUNAQIR OUT_DIR
"""
import os
import subprocess
import sys

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

LUNAQIR, OUT = sys.argv[1:3]
os.makedirs(OUT, exist_ok=True)
os.environ["SE_OFFLINE"] = "true"  # Debian's driver, never one Selenium would fetch
ENV = dict(os.environ, QT_QPA_PLATFORM="offscreen", LANGUAGE="", LC_ALL="C")

IDS = ["C10E-0-V2", "C10E-5-V2", "C10E-6-V2"]
HOSTILE = '<img src="http://127.0.0.1:9/x.png">'


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def lunaqir(*args):
    run = subprocess.run([LUNAQIR, *args], capture_output=True, text=True, env=ENV, check=False)
    return run


def answer(ex_id):
    return lunaqir("exercise", ex_id, "--answer").stdout.split("Answer: ")[1].strip()


def class_csv(path):
    right = {i: answer(i) for i in IDS}
    # Scores 3, 0, 2, 1 of 3: no two students the same, nor in name order.
    marks = {"Dan": [1, 1, 1], "Ann": [0, 0, 0], HOSTILE: [1, 0, 1], "王小明": [0, 1, 0]}
    rows = ["name,id,answer"]
    for name, scores in marks.items():
        for ex_id, ok in zip(IDS, scores):
            a = right[ex_id] if ok else right[ex_id][2:] + right[ex_id][:2]
            rows.append('"%s",%s,%s' % (name.replace('"', '""'), ex_id, a))
    with open(path, "w", encoding="utf-8") as f:
        f.write("\r\n".join(rows) + "\r\n")
    return marks


def column(driver, table, i):
    return [r.find_elements(By.TAG_NAME, "td")[i].text for r in driver.find_elements(By.CSS_SELECTOR, f"#{table} tbody tr")]


def main():
    options = Options()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--window-size=1000,1400", "--host-resolver-rules=MAP * ~NOTFOUND"):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service(executable_path="/usr/bin/chromedriver"), options=options)
    try:
        for language in ("en", "zh_TW"):
            csv_path = os.path.join(OUT, "class.csv")
            marks = class_csv(csv_path)
            report = os.path.join(OUT, f"report-{language}.html")
            run = lunaqir("mark", "--lang", language, csv_path, "-o", report)
            if run.returncode != 0:
                fail(f"{language}: lunaqir mark ended {run.returncode}: {run.stderr}")
            driver.get("file://" + os.path.abspath(report))
            if driver.find_elements(By.CSS_SELECTOR, "body img"):
                fail(f"{language}: a name became an element")
            loaded = driver.execute_script("return performance.getEntriesByType('resource').map(e => e.name)")
            if loaded:
                fail(f"{language}: the report loaded {loaded}")
            names = column(driver, "students", 0)
            if names != list(marks):
                fail(f"{language}: students {names}, not in the order first seen")
            heads = driver.find_elements(By.CSS_SELECTOR, "#students th")
            right = {n: sum(s) for n, s in marks.items()}
            heads[1].click()  # Right: numbers, ascending, then descending
            if [int(x) for x in column(driver, "students", 1)] != sorted(right.values()):
                fail(f"{language}: Right ascending gives {column(driver, 'students', 1)}")
            if heads[1].get_attribute("aria-sort") != "ascending":
                fail(f"{language}: aria-sort {heads[1].get_attribute('aria-sort')}")
            heads[1].click()
            if [int(x) for x in column(driver, "students", 1)] != sorted(right.values(), reverse=True):
                fail(f"{language}: Right descending gives {column(driver, 'students', 1)}")
            heads[3].click()  # Score: by its share, not its text
            shares = [right[n] for n in column(driver, "students", 0)]
            if shares != sorted(shares):
                fail(f"{language}: Score ascending gives {column(driver, 'students', 3)}")
            heads[0].click()  # Name: words in the reader's language
            shown = column(driver, "students", 0)
            ordered = driver.execute_script("return arguments[0].slice().sort((a, b) => a.localeCompare(b))", shown)
            if shown != ordered:
                fail(f"{language}: Name ascending gives {shown}")
            # The scores chart: a bar a student, as long as the share right.
            charts = driver.find_elements(By.CSS_SELECTOR, "svg.chart")
            bars = charts[1].find_elements(By.CSS_SELECTOR, "rect.bar")
            widths = [float(b.get_attribute("width")) for b in bars]
            full = max(widths)
            want = [right[n] / 3 for n in marks]
            if len(widths) != len(marks) or any(abs(w / full - s) > 0.01 for w, s in zip(widths, want)):
                fail(f"{language}: score bars {widths} for shares {want}")
            mistakes = charts[0].find_elements(By.CSS_SELECTOR, "rect.bar")
            counts = [float(b.get_attribute("width")) for b in mistakes]
            wrong = sum(3 - r for r in right.values())
            if max(counts) == 0 or sum(1 for c in counts if c > 0) != 1:
                fail(f"{language}: every mistake was another start ({wrong}), the bars are {counts}")
            driver.save_screenshot(os.path.join(OUT, f"report-{language}.png"))
    finally:
        driver.quit()
    print("the class report sorts, charts and stands alone in both languages")


if __name__ == "__main__":
    main()
