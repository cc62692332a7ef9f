# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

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


# Code made from strings by eval, the Function constructor and a timer;
# resolves to those that ran. The DevTools protocol lets the script it runs
# itself make code from strings, so all of it runs in a timer's callback, a
# task of the page's own; timers of one delay run in the order they were
# set, so the string's would have run before the function that answers.
CODE_FROM_STRINGS = """
const done = arguments[arguments.length - 1];
window.__ccRan = [];
setTimeout(() => {
  try {
    eval('window.__ccRan.push("eval")');
  } catch (e) {
    // Refused, as each of these must be.
  }
  try {
    new Function('window.__ccRan.push("the Function constructor")')();
  } catch (e) {
    // Refused.
  }
  setTimeout('window.__ccRan.push("a string timer")', 0);
  setTimeout(() => done(window.__ccRan), 0);
}, 0);
"""


def test_policy_kept():
    """The page runs and keeps its files under its policy with a console
    free of errors; an inline script, a script from another origin and code
    made from strings are refused, where the same script from the page's
    origin loads; the policy allows neither inline scripts nor strings as
    code, WebAssembly alone being compiled."""
    with webpage.page() as p:
        p.key("Space")
        p.wait_worker(" under its policy")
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
        ran = p.driver.execute_async_script(CODE_FROM_STRINGS)
        check(not ran, "code from strings ran under the page's policy: %s" % ", ".join(ran))
        # The policy as the browser reads it from the page and its headers.
        policies = p.js("""
            const meta = document.querySelectorAll('meta[http-equiv="Content-Security-Policy" i]');
            return Array.from(meta, m => m.content);""")
        policies += [v for k, v in p.js("return fetch('').then(r => [...r.headers])")
                     if k.lower() == "content-security-policy"]
        check(policies, "the page has no security policy")
        for policy in policies:
            words = set(re.split(r"[\s;]+", policy))
            for source in ("'unsafe-eval'", "'unsafe-inline'"):
                check(source not in words, "the page's policy allows %s: %s" % (source, policy))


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
