"""Drives a headless Chromium over its DevTools protocol, on a pipe (no port, no extra
package): open tabs, load pages, read what the page prints to its console, evaluate script,
take screenshots. Only what the browser test needs."""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time


def find_chromium():
    """The browser named by SCOPELINE_CHROMIUM, else the first chromium on PATH."""
    named = os.environ.get('SCOPELINE_CHROMIUM')
    if named:
        return named if os.access(named, os.X_OK) else None
    for name in ('chromium', 'chromium-browser', 'google-chrome'):
        path = shutil.which(name)
        if path:
            return path
    return None


class Tab:
    def __init__(self, browser, target_id, session_id):
        self.browser = browser
        self.target_id = target_id
        self.session = session_id
        self.console = []  # (epoch seconds, text), as the page printed them
        self.errors = []   # uncaught exceptions

    def call(self, method, **params):
        return self.browser.call(method, session=self.session, **params)

    def navigate(self, url):
        self.console.clear()
        self.call('Page.navigate', url=url)

    def evaluate(self, expression):
        result = self.call('Runtime.evaluate', expression=expression, returnByValue=True, awaitPromise=True)
        if 'exceptionDetails' in result:
            raise RuntimeError('page script failed: %s' % result['exceptionDetails'].get('text'))
        return result['result'].get('value')

    def wait_for_line(self, predicate, timeout, start=0):
        """The first console line from index `start` on that `predicate` accepts, with its index."""
        deadline = time.monotonic() + timeout
        index = start
        while True:
            with self.browser.changed:
                while index < len(self.console):
                    stamp, text = self.console[index]
                    if predicate(text):
                        return index, stamp, text
                    index += 1
                left = deadline - time.monotonic()
                if left <= 0 or self.errors:
                    return None
                self.browser.changed.wait(min(left, 0.5))

    def screenshot(self, path):
        data = self.call('Page.captureScreenshot', format='png')['data']
        with open(path, 'wb') as f:
            f.write(base64.b64decode(data))
        return path

    def close(self):
        self.browser.call('Target.closeTarget', targetId=self.target_id)


class Chromium:
    """One headless Chromium with a fresh profile, ended on close()."""

    def __init__(self, executable, width=1280, height=720, extra_flags=()):
        self.size = (width, height)
        self.profile = tempfile.mkdtemp(prefix='scopeline-chromium-')
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()
        # The browser reads commands on descriptor 3 and answers on 4.
        keep = [os.dup(to_browser_read), os.dup(from_browser_write)]
        flags = ['--headless=new', '--remote-debugging-pipe', '--user-data-dir=' + self.profile,
                 '--window-size=%d,%d' % (width, height), '--hide-scrollbars', '--mute-audio',
                 '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                 # This machine's network is closed: without these Chromium keeps trying Google's
                 # hosts at every start.
                 '--no-first-run', '--disable-background-networking', '--disable-component-update',
                 '--disable-sync', '--disable-quic', '--disable-default-apps', '--disable-extensions',
                 '--autoplay-policy=no-user-gesture-required']
        # Chromium will not start as root with its sandbox; a user's run keeps it.
        if hasattr(os, 'geteuid') and os.geteuid() == 0:
            flags.append('--no-sandbox')
        flags += list(extra_flags)

        def wire():
            os.dup2(keep[0], 3)
            os.dup2(keep[1], 4)

        self.process = subprocess.Popen([executable] + flags + ['about:blank'], preexec_fn=wire, close_fds=False,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for fd in keep + [to_browser_read, from_browser_write]:
            os.close(fd)
        self._next_id = 0
        self._answers = {}
        self.changed = threading.Condition()
        self._tabs = {}
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        buffer = b''
        while True:
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                with self.changed:
                    self._answers['closed'] = True
                    self.changed.notify_all()
                return
            buffer += chunk
            while b'\0' in buffer:
                message, buffer = buffer.split(b'\0', 1)
                self._dispatch(json.loads(message))

    def _dispatch(self, message):
        with self.changed:
            if 'id' in message:
                self._answers[message['id']] = message
            else:
                tab = self._tabs.get(message.get('sessionId'))
                params = message.get('params', {})
                if tab and message['method'] == 'Runtime.consoleAPICalled':
                    text = ' '.join(str(a.get('value', a.get('description', ''))) for a in params.get('args', []))
                    tab.console.append((params.get('timestamp', time.time() * 1000) / 1000.0, text))
                elif tab and message['method'] == 'Runtime.exceptionThrown':
                    tab.errors.append(params['exceptionDetails'].get('exception', {}).get('description', 'error'))
            self.changed.notify_all()

    def call(self, method, session=None, timeout=60, **params):
        with self.changed:
            self._next_id += 1
            ident = self._next_id
        message = {'id': ident, 'method': method, 'params': params}
        if session:
            message['sessionId'] = session
        os.write(self._to_browser, json.dumps(message).encode() + b'\0')
        deadline = time.monotonic() + timeout
        with self.changed:
            while ident not in self._answers:
                if self._answers.get('closed') or time.monotonic() > deadline:
                    raise RuntimeError('Chromium gave no answer to %s' % method)
                self.changed.wait(0.5)
            answer = self._answers.pop(ident)
        if 'error' in answer:
            raise RuntimeError('%s: %s' % (method, answer['error'].get('message')))
        return answer.get('result', {})

    def open_tab(self, url='about:blank'):
        target = self.call('Target.createTarget', url='about:blank')['targetId']
        session = self.call('Target.attachToTarget', targetId=target, flatten=True)['sessionId']
        tab = Tab(self, target, session)
        with self.changed:
            self._tabs[session] = tab
        tab.call('Runtime.enable')
        tab.call('Page.enable')
        # The page exactly the asked size (a headless window keeps some of it for itself).
        tab.call('Emulation.setDeviceMetricsOverride', width=self.size[0], height=self.size[1],
                 deviceScaleFactor=1, mobile=False)
        if url != 'about:blank':
            tab.navigate(url)
        return tab

    def close(self):
        try:
            self.call('Browser.close', timeout=10)
        except RuntimeError:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._to_browser)
        shutil.rmtree(self.profile, ignore_errors=True)
