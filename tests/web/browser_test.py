#!/usr/bin/env python3
"""The page of `mizor serve` in a real browser (headless Chromium driven by
Selenium): a journey typed into the form and submitted with Enter shows the
tickets, total and saving that `mizor split --json` gives; its address
reloads the same answer; back returns to the previous answer; an unknown
station shows the command line's message beside the form; the station
fields suggest the network's names with their readings, found by name or by
a reading typed in hiragana or katakana, chosen by a click, the keys or a
tap; an answer of more than one ticket has the note on how to use them, one
of a single ticket none; a 360 px wide
screen shows the answer without horizontal scrolling; the survey of the
route opens from the answer, scaled to the width with a zoom that enlarges
it, and a tap on a cell on a phone shows the cell's title; a search with a
station left empty says which; printed, the page shows the answer without the
form; a list the page cannot fetch is shown; a station named <script> shows
as those characters. Skipped (status 77) where Chromium, its driver or
Selenium is missing.

Usage: browser_test.py MIZOR SOURCE_ROOT [SCREENSHOT_DIR]
(with SCREENSHOT_DIR: web_answer.png and web_phone.png of the answer are left there)
The journey typed is JOURNEY below: its lines may be left empty once the
server answers journeys given by their two stations alone."""
import json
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
SECOND = {"from": "八王子", "to": "高麗川", "lines": []}  # on 八高: its fares marked 推定 in today's era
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


RULE_WORDS = {}  # the API's words of the rule codes (/api/labels), read once the server runs
LABELS = {}  # all of /api/labels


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


def survey_shown(driver):
    """Waits for the survey's picture to be loaded and sized; its sizes."""
    WebDriverWait(driver, 30).until(lambda d: d.execute_script("return document.body.dataset.surveyShown") == "true")
    return driver.execute_script(
        "const o = document.querySelector('#survey-box object'); const box = document.getElementById('survey-box');"
        "const root = o.contentDocument.documentElement;"
        "return {width: o.getBoundingClientRect().width, height: o.getBoundingClientRect().height,"
        "        drawn: root.getBoundingClientRect().width,"
        "        box: box.clientWidth, boxScroll: box.scrollWidth, viewBox: root.getAttribute('viewBox')};")


def check_survey_fits(driver, what):
    """The picture (1306 px wide as drawn) is as wide as its box and keeps the
    ratio of its sides; 100 % is its drawn size, scrolled inside the box."""
    size = survey_shown(driver)
    drawn_width, drawn_height = map(float, size["viewBox"].split()[2:])
    check(drawn_width > size["box"], f"{what}: the survey must be wider than the screen for this test: {size}")
    check(abs(size["width"] - size["box"]) <= 1 and abs(size["drawn"] - size["width"]) <= 1,
          f"{what}: the survey is drawn as wide as its box: {size}")
    check(abs(size["height"] - size["width"] * drawn_height / drawn_width) <= 2, f"{what}: the ratio kept: {size}")
    check(not overflows(driver), f"{what}: the page does not scroll sideways with the survey")
    driver.execute_script("const z = document.getElementById('survey-zoom'); z.value = '1';"
                          "z.dispatchEvent(new Event('change'));")
    zoomed = survey_shown(driver)
    check(abs(zoomed["width"] - drawn_width) <= 1 and zoomed["boxScroll"] > zoomed["box"],
          f"{what}: at 100 % the survey is its drawn size, scrolled in its box: {zoomed}")
    check(not overflows(driver), f"{what}: the page does not scroll sideways at 100 %")
    driver.execute_script("const z = document.getElementById('survey-zoom'); z.value = 'fit';"
                          "z.dispatchEvent(new Event('change'));")


def check_from_survey(driver, first_address):
    """The link of an answer to every journey from its departure: the network
    drawn, a station titled with its journey's answer, the top 20 as a table."""
    driver.get(first_address)
    wait_shown(driver)
    driver.find_element(By.ID, "from-link").click()
    wait_shown(driver)
    titles = WebDriverWait(driver, 30).until(lambda d: d.execute_script(
        "const o = document.querySelector('#survey-box object');"
        "const doc = o && o.contentDocument; if (!doc || !doc.querySelector('circle title')) return null;"
        "return [...doc.querySelectorAll('circle > title')].map(t => t.textContent);"))
    departure = JOURNEY["from"]
    check(len(titles) > 1000 and any(t.startswith(departure + "→") and "円" in t for t in titles),
          f"the survey from {departure} titles its stations: {len(titles)} {titles[:2]}")
    rows = from_table_rows(driver)
    check(len(rows) == 20, f"the 20 journeys with the largest saving as a table: {len(rows)}")
    check(driver.find_element(By.ID, "survey-title").text == f"{departure} からの全区間", "its heading")
    check_survey_fits(driver, "from the departure, 1200 px")
    return driver.current_url


def from_table_rows(driver):
    """The rows of the table of the survey from a station, once filled: the table
    stands above the picture, so a tap must wait for it or it lands off its dot."""
    return WebDriverWait(driver, 60).until(
        lambda d: d.find_elements(By.CSS_SELECTOR, "#from-table tbody tr") or None)


def tap_station(driver, index):
    """Taps the first station from `index` on of the survey from a station with no other dot within 10 px,
    scrolled to the middle of its box; its title."""
    dot = driver.execute_script(
        "const o = document.querySelector('#survey-box object'); const box = document.getElementById('survey-box');"
        "const doc = o.contentDocument;"
        "const dots = [...doc.querySelectorAll('circle')].filter(r => r.querySelector('title')).slice(arguments[0]);"
        "const centre = (d) => [Number(d.getAttribute('cx')), Number(d.getAttribute('cy'))];"
        "const all = [...doc.querySelectorAll('circle')].map(centre);"
        "const c = dots.find(d => { const [x, y] = centre(d);"
        "  return all.every(([u, v]) => (u === x && v === y) || Math.hypot(u - x, v - y) > 10); }) || dots[0];"
        "c.scrollIntoView({block: 'center', inline: 'center'});"
        "const at = c.getBoundingClientRect();"
        "box.scrollLeft = Math.max(0, at.left + at.width / 2 - box.clientWidth / 2);"
        "window.scrollTo(0, window.scrollY + o.getBoundingClientRect().top + at.top - window.innerHeight / 2);"
        "const outer = o.getBoundingClientRect(); const inner = c.getBoundingClientRect();"
        "return {x: outer.left + inner.left + inner.width / 2, y: outer.top + inner.top + inner.height / 2,"
        "        title: c.querySelector('title').textContent};", index)
    point = {"x": dot["x"], "y": dot["y"]}
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    return dot["title"]


def tap_survey_cell(driver, index):
    """Taps the centre of cell `index` of the survey as a finger does; its title."""
    cell = driver.execute_script(
        "const o = document.querySelector('#survey-box object'); o.scrollIntoView({block: 'center'});"
        "const rect = [...o.contentDocument.querySelectorAll('rect')].filter(r => r.querySelector('title'))[arguments[0]];"
        "const outer = o.getBoundingClientRect(); const inner = rect.getBoundingClientRect();"
        "return {x: outer.left + inner.left + inner.width / 2, y: outer.top + inner.top + inner.height / 2,"
        "        title: rect.querySelector('title').textContent};", index)
    tap_at(driver, cell["x"], cell["y"])
    return cell["title"]


def check_taps_show_titles(driver, tap_one, indices, what):
    """A tap (`tap_one(driver, index)`, which returns the title tapped) on each of `indices` shows that
    title below the picture."""
    for index in indices:
        title = tap_one(driver, index)
        try:
            WebDriverWait(driver, 5).until(lambda d: d.find_element(By.ID, "survey-cell").text == title)
        except TimeoutException:
            pass
        shown = driver.find_element(By.ID, "survey-cell").text
        check(shown == title, f"a tap on {what} {index} shows {shown!r}, its title is {title!r}")


def tap_at(driver, x, y):
    point = {"x": x, "y": y}
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def tap(driver, element):
    """Taps the centre of `element` as a finger does."""
    box = driver.execute_script("arguments[0].scrollIntoView({block: 'center'});"
                                "const r = arguments[0].getBoundingClientRect();"
                                "return {x: r.left + r.width / 2, y: r.top + r.height / 2};", element)
    tap_at(driver, box["x"], box["y"])


def suggestions_of(driver, field):
    """The suggestions shown under a field, as (name, reading); none when the list is closed."""
    return [tuple(item) for item in driver.execute_script(
        "const list = document.getElementById(arguments[0] + '-suggestions');"
        "if (!list || list.hidden) return [];"
        "return [...list.children].map(li => [li.querySelector('.name').textContent,"
        "  (li.querySelector('.reading') || {textContent: ''}).textContent]);", field)]


def suggestion(driver, field, name):
    """The item of `name` in the list under `field`, once shown."""
    WebDriverWait(driver, 10).until(lambda d: any(n == name for n, _ in suggestions_of(d, field)))
    items = driver.find_elements(By.CSS_SELECTOR, f"#{field}-suggestions li")
    return next(item for item in items if item.get_attribute("data-name") == name)


def check_suggestions(driver):
    """The station fields suggest names with their readings, found by name or
    by a reading in hiragana or katakana; a click or the keys choose one."""
    box = driver.find_element(By.ID, "from")
    cases = [("御殿", ("御殿場", "ごてんば")), ("しんじゅ", ("新宿", "しんじゅく")), ("シンジュク", ("新宿", "しんじゅく")),
             ("茅ヶ崎", ("茅ケ崎", "ちがさき")), ("おおくぼ", ("(中)大久保", "おおくぼ")), ("おおくぼ", ("(陽)大久保", "おおくぼ"))]
    for typed, expected in cases:
        box.clear()
        box.send_keys(typed)
        try:
            WebDriverWait(driver, 10).until(lambda d: expected in suggestions_of(d, "from"))
        except TimeoutException:
            pass
        shown = suggestions_of(driver, "from")
        check(expected in shown, f"{typed} suggests {expected}: {shown}")
    box.clear()
    box.send_keys("シンジュク")
    suggestion(driver, "from", "新宿").click()
    check(box.get_attribute("value") == "新宿" and suggestions_of(driver, "from") == [],
          f"a click on a suggestion chooses it and closes the list: {box.get_attribute('value')!r}")
    box = driver.find_element(By.ID, "to")
    box.send_keys("しんじゅ")
    suggestion(driver, "to", "新宿")
    box.send_keys(Keys.ARROW_DOWN, Keys.ENTER)
    check(box.get_attribute("value") == "新宿" and urllib.parse.urlsplit(driver.current_url).query == "",
          f"the keys choose a suggestion and ask nothing: {box.get_attribute('value')!r} {driver.current_url}")
    box.send_keys(Keys.BACKSPACE)
    suggestion(driver, "to", "新宿")
    box.send_keys(Keys.ESCAPE)
    check(suggestions_of(driver, "to") == [], "Escape closes the list")
    for name in ("from", "to"):
        driver.find_element(By.ID, name).clear()


def check_split_note(driver, shown, what):
    """The note on how to use split tickets: under an answer of more than one ticket, the API's words."""
    note = driver.find_element(By.ID, "split-note")
    check(note.is_displayed() == shown, f"{what}: the note on split tickets is {'' if shown else 'not '}shown")
    if shown:
        expected = LABELS["split_ticket_note"]
        lines = [li.text for li in note.find_elements(By.CSS_SELECTOR, "li")]
        title = driver.find_element(By.ID, "split-note-title").text
        check(title == expected["title"] and lines == expected["lines"], f"{what}: the note reads {title!r} {lines}")


def check_empty_search(server, driver):
    """A search with a station left empty asks nothing and says what is missing."""
    driver.get(server.url)
    WebDriverWait(driver, 20).until(lambda d: d.execute_script("return document.body.dataset.ready") == "true")
    cases = [({}, "発駅と着駅を入れてください"), ({"from": "御殿場"}, "着駅を入れてください"),
             ({"to": "新宿", "line1": "中央"}, "発駅を入れてください")]
    for fields, expected in cases:
        for name in ("from", "to", "line1"):
            box = driver.find_element(By.ID, name)
            box.clear()
            box.send_keys(fields.get(name, ""))
        driver.find_element(By.ID, "submit").click()
        message = driver.find_element(By.ID, "error").text
        check(message == expected, f"a search of {fields}: the page says {message!r}, expected {expected!r}")
        check(urllib.parse.urlsplit(driver.current_url).query == "", f"a search of {fields} asks nothing")


def check_print(driver, what):
    """Printed: the answer without the form."""
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    shown = {name: driver.find_element(By.ID, name).is_displayed() for name in ("question", "answer", "tickets")}
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
    check(shown == {"question": False, "answer": True, "tickets": True}, f"{what}: printed, the page shows {shown}")


def check_failed_list(server, driver):
    """A list the page cannot fetch is told above the form."""
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": ["*/api/lines"]})
    try:
        driver.get(server.url)
        WebDriverWait(driver, 20).until(lambda d: d.execute_script("return document.body.dataset.ready") == "true")
        notice = driver.find_element(By.ID, "notice")
        check(notice.is_displayed() and "/api/lines" in notice.text, f"a failed list is shown: {notice.text!r}")
    finally:
        driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": []})
        driver.execute_cdp_cmd("Network.disable", {})
    driver.get(server.url)
    WebDriverWait(driver, 20).until(lambda d: d.execute_script("return document.body.dataset.ready") == "true")
    check(not driver.find_element(By.ID, "notice").is_displayed(), "no notice when every list comes")


def check_page(server, driver):
    status, _, body = server.get("/api/labels")
    LABELS.update(json.loads(body))
    RULE_WORDS.update(LABELS["rules"])
    driver.get(server.url)
    WebDriverWait(driver, 20).until(lambda d: d.execute_script("return document.body.dataset.ready") == "true")
    eras = [o.text for o in driver.find_elements(By.CSS_SELECTOR, "#era option")]
    check(eras[:2] == ["日付の運賃（既定: 今日）", "内蔵"], f"no era asked first, then the built-in era: {eras}")
    check_suggestions(driver)

    type_journey(driver, JOURNEY)
    check_answer(driver, JOURNEY, "typed journey")
    check_split_note(driver, True, "typed journey")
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
    check_survey_fits(driver, "1200 px")
    survey_address = driver.current_url
    check_print(driver, "an answer")
    from_address = check_from_survey(driver, first_address)

    check_empty_search(server, driver)
    check_failed_list(server, driver)

    type_journey(driver, UNKNOWN)
    message = driver.find_element(By.ID, "error").text
    expected = split_error(MIZOR, DATA, UNKNOWN["from"], UNKNOWN["to"], UNKNOWN["lines"])
    check(message == expected, f"unknown station: the page says {message!r}, the command line {expected!r}")
    check(not driver.find_element(By.ID, "answer").is_displayed(), "no answer is shown beside an error")
    driver.get(server.url + "?" + urllib.parse.urlencode({"from": "東京", "to": "有楽町"}))
    wait_shown(driver)
    check_split_note(driver, False, "one ticket")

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

    # The survey on a phone: as wide as the screen, a tap on a cell shows its title.
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
    driver.get(survey_address)
    wait_shown(driver)
    check_survey_fits(driver, "360 px")
    check_taps_show_titles(driver, tap_survey_cell, (0, 400), "cell")
    box = driver.find_element(By.ID, "from")
    box.clear()
    box.send_keys("しんじゅ")
    tap(driver, suggestion(driver, "from", "新宿"))
    check(box.get_attribute("value") == "新宿", f"a tap on a suggestion chooses it: {box.get_attribute('value')!r}")
    # The survey from the departure at 390 px: the network scaled to the screen, a tap on a station.
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
    driver.get(from_address)
    wait_shown(driver)
    from_table_rows(driver)
    check_survey_fits(driver, "from the departure, 390 px")
    driver.execute_script("const z = document.getElementById('survey-zoom'); z.value = '1';"
                          "z.dispatchEvent(new Event('change'));")
    survey_shown(driver)
    check_taps_show_titles(driver, tap_station, (0, 700), "station")
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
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
        box = driver.find_element(By.ID, "to")
        box.clear()
        box.send_keys("<scr")
        try:
            WebDriverWait(driver, 10).until(lambda d: suggestions_of(d, "to") != [])
        except TimeoutException:
            pass
        check(suggestions_of(driver, "to") == [("<script>", "")], f"the suggestion holds the name as it is: {suggestions_of(driver, 'to')}")
        check(driver.execute_script("return document.scripts.length") == 1, "no script was added by the suggestion")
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
