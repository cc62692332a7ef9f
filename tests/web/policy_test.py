"""The page's security policy in headless Chromium: scripts from the page's
own origin only, no inline script, the page and its service worker
working under it; and, served with a stricter policy that forbids
WebAssembly, the page saying so in words. One case per run:
policy_test.py CASE."""

import contextlib
import re
import subprocess
import sys

import webpage
from webpage import WAIT, check, wait_for

# python3 -m http.server, sending a Content-Security-Policy header of our
# choosing with every file.
SERVER_WITH_POLICY = """
import functools, http.server, sys
class Handler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        self.send_header("Content-Security-Policy", sys.argv[1])
        super().end_headers()
http.server.test(HandlerClass=functools.partial(Handler, directory=sys.argv[2]),
                 port=0, bind="127.0.0.1")
"""


@contextlib.contextmanager
def server_with_policy(policy):
    process = subprocess.Popen([sys.executable, "-u", "-c", SERVER_WITH_POLICY, policy,
                                webpage.PAGE], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    try:
        match = re.search(r"port (\d+)", process.stdout.readline())
        check(match, "the server with a policy did not start")
        yield "http://127.0.0.1:%s/" % match.group(1)
    finally:
        process.terminate()
        process.wait(10)


# A script added to the page, inline or from src; resolves to whether it
# ran (inline) or loaded (from src: a refused one fails to load).
ADD_SCRIPT = """
const [src, done] = arguments;
window.__ccRan = false;
const script = document.createElement('script');
if (src) {
  script.src = src;
  script.onload = () => done(true);
  script.onerror = () => done(false);
  document.head.appendChild(script);
} else {
  script.textContent = 'window.__ccRan = true;';
  document.head.appendChild(script);
  done(window.__ccRan);
}
"""


def test_policy_kept():
    """The page runs and keeps its files under its policy with a console
    free of errors; an inline script and a script from another origin are
    refused, where the same script from the page's origin loads."""
    with webpage.page() as p:
        p.key("Space")
        wait_for(lambda: p.js("return Boolean(navigator.serviceWorker.controller)"), WAIT,
                 "no service worker took the page under its policy")
        errors = p.console_errors()
        check(not errors, "under its policy the console shows errors: %s"
              % webpage.dump(errors[:5]))
        # Another origin: the same server under another name.
        script = "connected-components.js?again"
        for what, src, runs in (("an inline script", "", False),
                                ("a script from another origin",
                                 p.url.replace("127.0.0.1", "localhost") + script, False),
                                ("a script from the page's origin", p.url + script, True)):
            ran = p.driver.execute_async_script(ADD_SCRIPT, src)
            check(bool(ran) == runs, "%s %s under the page's policy"
                  % (what, "ran" if ran else "did not run"))


def test_policy_refused():
    """Served with a policy that forbids WebAssembly, the page says why in
    words and makes no canvas."""
    with server_with_policy("script-src 'self'") as url:
        p = webpage.Page(url)
        try:
            p.open()
            wait_for(lambda: p.state() in ("failed", "running"), WAIT,
                     "the page neither ran nor failed")
            text = p.js("return document.getElementById('message').textContent")
            check(p.state() == "failed" and "Content-Security-Policy" in text
                  and "WebAssembly" in text, "under a policy without WebAssembly the page says %r"
                  % text)
            check(not p.js("return document.querySelector('canvas')"),
                  "under a policy without WebAssembly the page still made a canvas")
        finally:
            p.close()


if __name__ == "__main__":
    webpage.run({name[5:]: f for name, f in globals().items() if name.startswith("test_")})
