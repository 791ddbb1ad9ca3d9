#!/usr/bin/env python3
"""The page of `mizor serve` in a real browser (headless Chromium driven by
Selenium): a journey typed into the form and submitted with Enter shows the
tickets, total and saving that `mizor split --json` gives; its address
reloads the same answer; back returns to the previous answer; an unknown
station shows the command line's message beside the form; a 360 px wide
screen shows the answer without horizontal scrolling; the survey of the
route opens from the answer; a station named <script> shows as those
characters. Skipped (status 77) where Chromium, its driver or Selenium is
missing.

Usage: browser_test.py MIZOR SOURCE_ROOT [SCREENSHOT_DIR]
(with SCREENSHOT_DIR: web_answer.png and web_phone.png of the answer are left there)
The journey typed is JOURNEY below: its lines may be left empty once the
server answers journeys given by their two stations alone."""
import os
import shutil
import sys
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mizor_server import MizorServer, split_error, split_json  # noqa: E402

os.environ.setdefault("MIZOR_TODAY", "2027-01-03")  # today, for the answers in today's era

MIZOR, ROOT = sys.argv[1], sys.argv[2]
SCREENSHOTS = sys.argv[3] if len(sys.argv) > 3 else None
DATA = os.path.join(ROOT, "data")
FIXTURE = os.path.join(ROOT, "tests", "web", "script_data")

JOURNEY = {"from": "御殿場", "to": "新宿", "lines": []}
SECOND = {"from": "新宿", "to": "高麗川", "lines": []}
UNKNOWN = {"from": "東京", "to": "新横浜", "lines": ["東海道"]}

SYSTEM_PYTHON = "/usr/bin/python3"  # where Debian's python3-selenium is found
try:
    from selenium import webdriver
    from selenium.common.exceptions import TimeoutException
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError:
    if os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON) and os.path.exists(SYSTEM_PYTHON):
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON, *sys.argv])
    print("skipped: python3-selenium is not installed")
    sys.exit(77)
CHROMIUM = shutil.which("chromium") or shutil.which("chromium-browser")
DRIVER = shutil.which("chromedriver")
if not CHROMIUM or not DRIVER:
    print("skipped: chromium and chromium-driver are needed")
    sys.exit(77)

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def open_browser():
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--window-size=1200,1000", "--lang=ja"):
        options.add_argument(argument)
    return webdriver.Chrome(service=Service(executable_path=DRIVER), options=options)


def wait_shown(driver, expected=None, timeout=20):
    """Waits until the page has shown the answer to its address's question (or `expected`)."""
    def shown(d):
        value = d.execute_script("return document.body.dataset.shown")
        if value is None:
            return False
        if expected is None:
            return value == urllib.parse.urlsplit(d.current_url).query
        return value == expected
    WebDriverWait(driver, timeout).until(shown)


def type_journey(driver, journey):
    fields = {"from": journey["from"], "to": journey["to"], "via": "",
              "line1": (journey["lines"] + ["", ""])[0], "line2": (journey["lines"] + ["", ""])[1]}
    for name, value in fields.items():
        box = driver.find_element(By.ID, name)
        box.clear()
        box.send_keys(value)
    driver.find_element(By.ID, "to").send_keys(Keys.ENTER)
    WebDriverWait(driver, 20).until(lambda d: urllib.parse.urlsplit(d.current_url).query != "")
    wait_shown(driver)


def page_answer(driver):
    """The tickets, total, count and saving as the page shows them."""
    rows = []
    for row in driver.find_elements(By.CSS_SELECTOR, "#tickets tbody tr"):
        text = lambda cls: row.find_element(By.CSS_SELECTOR, "td." + cls).get_attribute("textContent")
        rows.append({"section": text("section"), "ticketed": text("ticketed"), "km": text("km"),
                     "rule": text("rule"), "mark": text("mark"), "fare": text("full-fare")})
    number = lambda id: int(driver.find_element(By.ID, id).text)
    return {"tickets": rows, "total": number("total"), "count": number("count"), "saving": number("saving")}


RULE_WORDS = {"trunk": "幹線", "local": "地交線", "special_section": "特定区間", "train_zone": "電車特定",
              "loop": "山手･環状線"}


def expected_answer(journey):
    answer, _ = split_json(MIZOR, DATA, journey["from"], journey["to"], journey["lines"])
    cheapest = answer["cheapest"]
    rows = [{"section": f"{t['from']}–{t['to']}", "ticketed": f"{t['ticketed_from']}-{t['ticketed_to']}",
             "km": f"{t['km']:.1f}", "rule": RULE_WORDS[t["rule"]], "mark": mark_of(t), "fare": f"{t['full_fare']} 円"}
            for t in cheapest["tickets"]]
    return {"tickets": rows, "total": cheapest["total"], "count": cheapest["count"], "saving": cheapest["saving"]}


def check_answer(driver, journey, what):
    expected = expected_answer(journey)
    check(expected["saving"] > 0, f"{what}: the journey must save for this test")
    shown = page_answer(driver)
    check(shown == expected, f"{what}: the page shows {shown}, mizor split --json gives {expected}")
    heading = driver.find_element(By.ID, "journey").text
    check(heading == f"{journey['from']} → {journey['to']}", f"{what}: heading {heading!r}")


def overflows(driver):
    return driver.execute_script(
        "const e = document.documentElement; return e.scrollWidth > e.clientWidth || document.body.scrollWidth > e.clientWidth;")


def mark_of(ticket):
    """The page's mark column: the rule's mark, and 推定 for a fare on an inferred row."""
    if ticket["provenance"] != "inferred":
        return ticket["mark"]
    return f"{ticket['mark']} 推定" if ticket["mark"] else "推定"


def check_page(server, driver):
    driver.get(server.url)
    WebDriverWait(driver, 20).until(lambda d: d.execute_script("return document.body.dataset.ready") == "true")
    eras = [o.text for o in driver.find_elements(By.CSS_SELECTOR, "#era option")]
    check(eras[:2] == ["日付の運賃（既定: 今日）", "内蔵"], f"no era asked first, then the built-in era: {eras}")
    options = driver.execute_script("return [...document.querySelectorAll('#stations option')].map(o => o.value)")
    check("御殿場" in options and "東京" in options, "the station suggestions hold the network's names")

    type_journey(driver, JOURNEY)
    check_answer(driver, JOURNEY, "typed journey")
    first_address = driver.current_url
    if SCREENSHOTS:
        driver.set_window_size(1200, 1500)
        driver.save_screenshot(os.path.join(SCREENSHOTS, "web_answer.png"))
        driver.set_window_size(1200, 1000)

    # The address is the question: opened afresh, it shows the same answer.
    driver.get("about:blank")
    driver.get(first_address)
    wait_shown(driver)
    check_answer(driver, JOURNEY, "bookmarked address")
    check(driver.find_element(By.ID, "from").get_attribute("value") == JOURNEY["from"], "the form is filled again")

    type_journey(driver, SECOND)
    check_answer(driver, SECOND, "second journey")
    driver.back()
    WebDriverWait(driver, 20).until(lambda d: d.current_url == first_address)
    wait_shown(driver)
    check_answer(driver, JOURNEY, "back to the first answer")

    # The survey of the route: the heat map, its cells titled.
    driver.find_element(By.ID, "survey-link").click()
    wait_shown(driver)
    titles = WebDriverWait(driver, 30).until(lambda d: d.execute_script(
        "const o = document.querySelector('#survey-box object');"
        "const doc = o && o.contentDocument; if (!doc || !doc.querySelector('rect title')) return null;"
        "return doc.querySelectorAll('rect > title').length;"))
    check(titles > 500, f"the survey shows its cells with titles: {titles}")
    check(not driver.find_element(By.ID, "answer").get_attribute("hidden"), "the answer stays beside the survey")

    type_journey(driver, UNKNOWN)
    message = driver.find_element(By.ID, "error").text
    expected = split_error(MIZOR, DATA, UNKNOWN["from"], UNKNOWN["to"], UNKNOWN["lines"])
    check(message == expected, f"unknown station: the page says {message!r}, the command line {expected!r}")
    check(not driver.find_element(By.ID, "answer").is_displayed(), "no answer is shown beside an error")

    # A phone's width: the answer without horizontal scrolling.
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True})
    driver.get(first_address)
    wait_shown(driver)
    check(driver.execute_script("return window.innerWidth") == 360, "the window is 360 px wide")
    check_answer(driver, JOURNEY, "360 px")
    check(not overflows(driver), "at 360 px the page does not scroll sideways")
    if SCREENSHOTS:
        driver.find_element(By.ID, "answer").location_once_scrolled_into_view
        driver.save_screenshot(os.path.join(SCREENSHOTS, "web_phone.png"))
    driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def check_escaping(driver):
    with MizorServer(MIZOR, FIXTURE) as server:
        address = server.url + "?" + urllib.parse.urlencode([("from", "甲"), ("to", "<script>"), ("line", "本線")])
        driver.get(address)
        wait_shown(driver)
        heading = driver.find_element(By.ID, "journey").text
        check(heading == "甲 → <script>", f"the name <script> shows as text: {heading!r}")
        scripts = driver.execute_script("return document.scripts.length")
        check(scripts == 1, f"no script was added to the page: {scripts}")
        names = driver.execute_script("return [...document.querySelectorAll('#stations option')].map(o => o.value)")
        check("<script>" in names, "the suggestion holds the name as it is")
        status, error = server.stop()
        check(status == 0, f"fixture server: exit status {status}: {error}")


def main():
    driver = open_browser()
    try:
        with MizorServer(MIZOR, DATA) as server:
            try:
                check_page(server, driver)
            except TimeoutException as error:
                check(False, f"timed out: {error}")
            status, error = server.stop()
            check(status == 0, f"exit status {status} after SIGTERM: {error}")
        check_escaping(driver)
        logs = [e for e in driver.get_log("browser") if e.get("level") == "SEVERE" and "favicon" not in e["message"]]
        check(not any("Content Security Policy" in e["message"] for e in logs), f"no CSP violation: {logs}")
    finally:
        driver.quit()
    if failures:
        print(f"{len(failures)} failures")
        sys.exit(1)
    print("browser test passed")


main()
