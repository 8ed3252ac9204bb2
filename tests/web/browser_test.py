#!/usr/bin/env python3
"""The browser version played in a real browser: builds it (`make web`, reusing the library
cache), serves it on 127.0.0.1 and drives headless Chromium through it.

- the page loads, the splash and the menu show; the download's compressed size (held under
  12 MB) and the time from page load to the menu (a figure beside its 3 s target) are printed;
- a browser without WebGL 2 gets a message saying so;
- the menu looks like the desktop window's menu (RMSE of both at 320x180);
- a second tab on the same saved state says the game is open in another tab, plays nothing,
  and starts by itself once the first one closes;
- an interface script taps from the menu into a mission;
- the autoplay plays desert-1 with seed 1, one frame per 1/60 s, to the native headless
  build's summary (apart from wall_s and speed), and again after a reload, which shows that
  the saved state of the first run was kept.

    browser_test.py --source DIR --native BUILD/scopeline [--shots DIR]

--shots (or SCOPELINE_SHOT_DIR) keeps the pictures (the menu, a mission with its HUD) and adds
the scope and a won mission's results, drawn at the same frames of one fixed-step autoplay run
by the page and by the desktop window, and compared. Exit 77 (skipped, with one line saying why)
only where emscripten or Chromium is missing and cannot be installed."""
import argparse
import base64
import functools
import gzip
import http.server
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium import Chromium, find_chromium  # noqa: E402
from pictures import read_png, rmse_at  # noqa: E402

SKIPPED = 77
CLOCK = '2026-12-24T09:30'        # the calendar then shows the same day in both builds
MAX_DOWNLOAD_MB = 12.0
MAX_MENU_SECONDS = 3.0
MAX_MENU_RMSE = 0.1
MENU_SETTLE_SECONDS = 3.0          # after the menu loads, for its panels to come in
SUMMARY = re.compile(r'^(result|wallet): ')
# A cold start shows the app-open ad, the calendar and the day's offer over the menu: three Closes.
TO_A_MISSION = ['expect Play', 'wait 1', 'tap Close', 'tap Close', 'tap Close', 'tap Play', 'tap Campaign', 'tap Desert',
                'tap Level-1', 'tap Equip', 'wait 2', 'key Escape', 'wait 8']  # Escape closes the house ad
# The team match's road: its weapon, the matchmaking, then a match the two teams fight out
# to the victory card, which stays up. With seed 1 and the player standing still it ends after
# about 210 s; the wait leaves room for the fight's numbers to change.
TO_THE_TEAM_MATCH = ['expect Play', 'wait 1', 'tap Close', 'tap Close', 'tap Close', 'tap Play', 'tap Team Match',
                     'tap Equip', 'expect FINDING PLAYERS', 'wait 400', 'expect WINS']
TEAM_MATCH_RESULT = re.compile(r'^Team [AB] wins$')

failures = []


def check(condition, what):
    print(('ok: ' if condition else 'FAILED: ') + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def without_timing(line):
    """A summary line without the two figures that depend on the machine."""
    return re.sub(r' (wall_s|speed)=\S+', '', line)


def build(source):
    """Builds the browser version; None when done, else why it cannot be built here."""
    jobs = os.environ.get('JOBS', '6')  # a modest share of a machine the other tests use too
    run = subprocess.run(['make', '-s', 'web', 'JOBS=' + jobs], cwd=source, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if run.returncode == 0:
        return None
    if not shutil.which('emcc'):
        return 'emscripten is not installed and cannot be installed here (scripts/install-deps --web needs root)'
    sys.stdout.write(run.stdout[-4000:])
    return 'build failed'


def download_size(folder):
    """What a first visit downloads, gzip-compressed as a web server sends it, in bytes."""
    sizes = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), 'rb') as f:
            sizes[name] = len(gzip.compress(f.read(), 9))
    return sizes


class Site:
    """The build folder and the test's own files, served on 127.0.0.1 at a free port."""

    def __init__(self, build_folder):
        self.root = tempfile.mkdtemp(prefix='scopeline-site-')
        for name in os.listdir(build_folder):
            os.symlink(os.path.join(build_folder, name), os.path.join(self.root, name))
        handler = functools.partial(QuietHandler, directory=self.root)
        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.base = 'http://127.0.0.1:%d/' % self.server.server_address[1]

    def add(self, name, text):
        with open(os.path.join(self.root, name), 'w') as f:
            f.write(text)

    def close(self):
        self.server.shutdown()
        shutil.rmtree(self.root, ignore_errors=True)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, '.wasm': 'application/wasm'}

    def log_message(self, *args):
        pass


def loaded(scene):
    return lambda line: line.startswith('Loaded scene "%s"' % scene)


def wait_line(tab, predicate, timeout, what, start=0):
    found = tab.wait_for_line(predicate, timeout, start)
    if not found:
        tail = '\n'.join('    ' + text for _, text in tab.console[-15:])
        check(False, '%s within %g s (page errors: %s; last lines:\n%s)' % (what, timeout, tab.errors or 'none', tail))
    return found


def native_menu(native, folder):
    """The desktop window's menu after the same time, from a fresh save."""
    if not os.environ.get('DISPLAY'):
        return None
    picture = os.path.join(folder, 'native-menu.png')
    frames = int(60 * (1.0 + MENU_SETTLE_SECONDS))  # the splash's second, then the same wait
    subprocess.run([native, '--size', '1280x720', '--clock', CLOCK, '--frames', str(frames), '--screenshot', picture,
                    '--save-dir', os.path.join(folder, 'native-menu-save'), '--quiet'],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    return picture if os.path.exists(picture) else None


def menu_and_second_tab(browser, site, native, shots):
    # A fresh browser takes a while over its first page of all; a player's browser is running.
    warm = browser.open_tab()
    warm.navigate(site.base + 'page.css')
    time.sleep(1)
    warm.close()
    tab = browser.open_tab()
    tab.navigate(site.base + '?clock=' + CLOCK)
    if not wait_line(tab, loaded('Splash'), 60, 'the splash shows'):
        return
    menu = wait_line(tab, loaded('MainMenue'), 30, 'the menu shows')
    if not menu:
        return
    started = tab.evaluate('performance.timeOrigin') / 1000.0
    seconds = menu[1] - started
    # A figure to read, not a pass mark: timing belongs to benchmarks, and a busy machine
    # stretches it (the load average says how busy).
    print('web: the menu shows %.2f s after the page starts loading (target %g s; load average %.1f)'
          % (seconds, MAX_MENU_SECONDS, os.getloadavg()[0]))

    time.sleep(MENU_SETTLE_SECONDS)
    browser_picture = tab.screenshot(os.path.join(shots, 'browser-menu.png'))
    reference = native_menu(native, shots)
    if reference:
        difference = rmse_at(read_png(browser_picture), read_png(reference), 320, 180)
        print('web: menu RMSE against the desktop window at 320x180: %.3f' % difference)
        check(difference < MAX_MENU_RMSE, 'the menu looks like the desktop one (RMSE under %g)' % MAX_MENU_RMSE)
    else:
        print('web: no display for the desktop window, so the menu is not compared (set DISPLAY)')

    second = browser.open_tab()
    second.navigate(site.base + '?clock=' + CLOCK)
    time.sleep(3)
    words = second.evaluate('document.getElementById("message").textContent') or ''
    check('open in another tab' in words, 'a second tab says the game is open in another tab ("%s")' % words)
    check(not any(text.startswith('Loaded scene') for _, text in second.console), 'the second tab plays nothing')
    tab.close()
    check(bool(wait_line(second, loaded('Splash'), 30, 'the second tab starts once the first closes')),
          'the second tab starts once the first one closes')
    second.close()


def script_to_mission(browser, site, shots):
    site.add('to-a-mission.txt', '\n'.join(TO_A_MISSION) + '\n')
    tab = browser.open_tab()
    tab.navigate(site.base + '?clock=%s&script=to-a-mission.txt' % CLOCK)
    if wait_line(tab, lambda line: line.startswith('Player placed at spawn'), 90, 'the script taps into a mission'):
        time.sleep(5)  # the script waits on in the mission, its ad closed
        tab.screenshot(os.path.join(shots, 'browser-mission.png'))
        ended = wait_line(tab, lambda line: line.startswith('scopeline: exit'), 60, 'the script ends')
        check(bool(ended) and ended[2] == 'scopeline: exit 0', 'the script from the menu to a mission plays through')
    tab.close()


# Both builds play a seed to the same frame: the game computes its sines, arc tangents, powers
# and normal draws itself (platform/engine/PortableMath.h, NormalPair), never with the C or C++
# library's, which glibc, libstdc++, musl and libc++ round and order differently.
AUTOPLAY_SEED = '1'


def native_summaries(native, folder, level='desert-1', runs=2, seed='1'):
    """The headless desktop build's summaries of a level with a seed, one run after another on
    one save folder."""
    save = os.path.join(folder, 'native-autoplay-save-' + level)
    out = []
    for _ in range(runs):
        run = subprocess.run([native, '--headless', '--autoplay', '--level', level, '--seed', seed, '--quiet',
                              '--save-dir', save], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
        out.append([without_timing(line) for line in run.stdout.splitlines() if SUMMARY.match(line)])
    return out


def browser_summary(tab, url):
    tab.navigate(url)
    if not wait_line(tab, lambda line: line.startswith('wallet: '), 240, 'the autoplay finishes desert-1'):
        return []
    return [without_timing(text) for _, text in tab.console if SUMMARY.match(text)]


def autoplay_and_reload(browser, site, native, folder):
    expected = native_summaries(native, folder, seed=AUTOPLAY_SEED)
    tab = browser.open_tab()
    url = site.base + '?headless&autoplay&level=desert-1&seed=%s&quiet' % AUTOPLAY_SEED
    first = browser_summary(tab, url)
    # Straight away, as a player closing the tab after the results would.
    second = browser_summary(tab, url)
    for name, got, want in (('first', first, expected[0]), ('reloaded', second, expected[1])):
        print('web: %s autoplay run: %s' % (name, ' | '.join(got)))
        check(got == want, 'the %s run matches the native headless summary %s' % (name, ' | '.join(want)))
    check(second != first, 'the reloaded run starts from the first run\'s saved state')
    tab.close()


def team_match_from_the_menu(browser, site):
    """The team match from the menu, as a player taps into it, to its victory card."""
    site.add('to-the-team-match.txt', '\n'.join(TO_THE_TEAM_MATCH) + '\n')
    tab = browser.open_tab()
    tab.navigate(site.base + '?headless&seed=1&clock=%s&script=to-the-team-match.txt' % CLOCK)
    ended = wait_line(tab, lambda line: line.startswith('scopeline: exit'), 240, 'the script plays the team match to its end')
    lines = [text for _, text in tab.console]
    check('Loaded scene "Multiplayer" (added)' in lines, 'the script taps from the menu into the team match')
    results = [line for line in lines if TEAM_MATCH_RESULT.match(line)]
    check(bool(ended) and ended[2] == 'scopeline: exit 0' and len(results) == 1,
          'the team match ends with one result on its victory card (%s)' % (results or 'none'))
    tab.close()


def team_match_autoplay(browser, site, native, folder):
    """The autoplay fights a team match from a fresh save to the native headless result line
    (a match played before it leaves its patrol paths in the save, so it needs a browser of its own)."""
    expected = native_summaries(native, folder, 'teammatch', runs=1)[0]
    tab = browser.open_tab()
    got = browser_summary(tab, site.base + '?headless&autoplay&level=teammatch&seed=1&quiet')
    print('web: team match autoplay run: %s' % ' | '.join(got))
    check(got == expected, 'the team match autoplay matches the native headless summary %s' % ' | '.join(expected))
    tab.close()


# The drawn run for the pictures of the scope and the results: two missions, so the first one's
# results are not the end of the run.
PICTURE_RUN = {'autoplay': '', 'missions': '2', 'level': 'desert-1', 'seed': '1', 'weapon': 'KochMS590'}
MAX_PICTURE_RMSE = 0.1
# A file of the page's file system, as base64 ('' when it is not there), read by the page itself.
READ_FILE = '''(() => {
  if (!Module.FS.analyzePath('%s').exists) return '';
  const bytes = Module.FS.readFile('%s');
  let text = '';
  for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
  return btoa(text);
})()'''


def as_arguments(options):
    return [word for name, value in options.items() for word in ['--' + name] + ([value] if value else [])]


def as_query(options):
    return '&'.join(name + ('=' + value if value else '') for name, value in options.items())


def picture_moments(native, folder):
    """When a fixed-step run of PICTURE_RUN shows the scope and the results, in seconds from its
    first frame, found by the native headless run: 0.65 s before the first shot leaves the rifle
    (the autoplay is aiming through the scope), and 0.15 s before the first result line (the
    results have paid out; on that frame the autoplay presses Next Mission and the ad comes)."""
    run = subprocess.run([native, '--headless', '--save-dir', os.path.join(folder, 'native-moments-save')] + as_arguments(PICTURE_RUN),
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
    flight = re.search(r'^autoplay: flight t=([\d.]+)', run.stdout, re.M)
    result = re.search(r'^result: won .*? frames=(\d+)', run.stdout, re.M)
    if not check(bool(flight and result), 'the native run of desert-1 with the rifle shoots and wins'):
        return None
    return float(flight.group(1)) - 0.65, int(result.group(1)) / 60.0 - 0.15


def rendered_pictures(browser, site, native, shots):
    """The scope and a won mission's results, drawn at the same frames of the same fixed-step
    autoplay run by the page and by the desktop window, kept side by side and compared."""
    moments = picture_moments(native, shots)
    if not moments:
        return
    scope, results = moments
    script = 'wait %.2f\nshot scope.png\nwait %.2f\nshot results.png\n' % (scope, results - scope)
    site.add('pictures.txt', script)
    desktop = tempfile.mkdtemp(prefix='scopeline-desktop-pictures-')
    with open(os.path.join(desktop, 'pictures.txt'), 'w') as f:
        f.write(script)
    # Both draw every frame, a few minutes each on a software renderer, so they run side by side.
    window = subprocess.Popen([native, '--fixed-step', '--script', 'pictures.txt', '--save-dir', 'save', '--quiet'] + as_arguments(PICTURE_RUN),
                              cwd=desktop, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) if os.environ.get('DISPLAY') else None
    tab = browser.open_tab()
    tab.navigate(site.base + '?fixed-step&script=pictures.txt&quiet&' + as_query(PICTURE_RUN))
    if wait_line(tab, lambda line: line.startswith('scopeline: exit'), 1800, 'the drawn run reaches its results'):
        for name in ('scope', 'results'):
            picture = tab.evaluate(READ_FILE % (('/%s.png' % name,) * 2))
            if picture:
                with open(os.path.join(shots, 'browser-%s.png' % name), 'wb') as f:
                    f.write(base64.b64decode(picture))
    tab.close()
    if not window:
        print('web: no display for the desktop window, so the scope and the results are not compared (set DISPLAY)')
        return
    window.wait(timeout=1800)
    for name in ('scope', 'results'):
        theirs, ours = os.path.join(desktop, name + '.png'), os.path.join(shots, 'browser-%s.png' % name)
        if not check(os.path.exists(theirs) and os.path.exists(ours), 'both builds drew the %s' % name):
            continue
        shutil.move(theirs, os.path.join(shots, 'native-%s.png' % name))
        difference = rmse_at(read_png(ours), read_png(os.path.join(shots, 'native-%s.png' % name)), 320, 180)
        print('web: %s RMSE against the desktop window at 320x180: %.3f' % (name, difference))
        check(difference < MAX_PICTURE_RMSE, 'the %s looks like the desktop one (RMSE under %g)' % (name, MAX_PICTURE_RMSE))
    shutil.rmtree(desktop, ignore_errors=True)


def without_webgl2(chromium, site):
    """A browser without WebGL 2 gets a message instead of a broken page, and no download."""
    browser = Chromium(chromium, extra_flags=['--disable-webgl2'])
    try:
        tab = browser.open_tab()
        tab.navigate(site.base)
        time.sleep(2)
        words = tab.evaluate('document.getElementById("message").textContent') or ''
        check('needs WebGL 2' in words, 'without WebGL 2 the page says the game needs it ("%s")' % words)
        check(not tab.evaluate('!!window.Module'), 'without WebGL 2 the game is not loaded')
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--source', required=True)
    parser.add_argument('--native', required=True)
    parser.add_argument('--shots', default=os.environ.get('SCOPELINE_SHOT_DIR'))
    options = parser.parse_args()
    source = os.path.realpath(options.source)

    started = time.monotonic()
    problem = build(source)
    if problem and problem != 'build failed':
        print('SKIPPED: ' + problem)
        return SKIPPED
    if not check(problem is None, 'make web builds the browser version'):
        return 1
    print('web: make web took %.0f s' % (time.monotonic() - started))
    chromium = find_chromium()
    if not chromium:
        print('SKIPPED: Chromium is not installed and cannot be installed here (scripts/install-deps --web needs root)')
        return SKIPPED

    folder = os.path.join(source, 'build', 'web')
    sizes = download_size(folder)
    total = sum(sizes.values()) / 1e6
    print('web: download %.2f MB compressed (%s)' % (total, ', '.join('%s %.2f' % (n, s / 1e6) for n, s in sizes.items())))
    check(total < MAX_DOWNLOAD_MB, 'the download under %g MB' % MAX_DOWNLOAD_MB)

    work = tempfile.mkdtemp(prefix='scopeline-web-test-')
    shots = options.shots or work
    os.makedirs(shots, exist_ok=True)
    site = Site(folder)
    try:
        without_webgl2(chromium, site)
        # Each part in a browser of its own: a fresh profile is a fresh saved state.
        for part in (lambda b: menu_and_second_tab(b, site, options.native, shots),
                     lambda b: script_to_mission(b, site, shots),
                     lambda b: autoplay_and_reload(b, site, options.native, work),
                     lambda b: team_match_from_the_menu(b, site),
                     lambda b: team_match_autoplay(b, site, options.native, work)) + \
                ((lambda b: rendered_pictures(b, site, options.native, shots),) if options.shots else ()):
            browser = Chromium(chromium)
            try:
                part(browser)
            finally:
                browser.close()
    finally:
        site.close()
        shutil.rmtree(work, ignore_errors=True)
    if options.shots:
        print('web: pictures in %s' % shots)
    print('web: %d failed' % len(failures) if failures else 'web: all passed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
