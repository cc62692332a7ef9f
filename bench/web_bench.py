# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""The web page's figures, in one run: the bytes of a first visit gzipped,
the time from navigation to the first painted graph in headless Chromium
(files served from 127.0.0.1), and the time of an OK repaint in the page
beside bench/window_bench's BM_Ok_Repaint_RandomPoints for the desktop.

Run after scripts/build-web.sh, with Debian's Python (python3-selenium):
  /usr/bin/python3 bench/web_bench.py [rounds]
"""

import gzip
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "web"))
import webpage  # noqa: E402

# When the first graph is on the screen: the picture is in the window's
# mirror once the paint has run, and the browser shows it at the next frame.
FIRST_PAINT = """
window.__ccFirstPaint = new Promise((resolve) => {
  new MutationObserver((_, observer) => {
    if (document.querySelector('#mirror [role=img]')) {
      observer.disconnect();
      requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now())));
    }
  }).observe(document, {childList: true, subtree: true});
});
"""

# When the browser first asked for one of the page's files (its style,
# scripts and program, asked for together once it parses the page's head):
# what comes before is the browser's own start and the document's arrival.
FIRST_REQUEST = """
return Math.min(...performance.getEntriesByType('resource').map((e) => e.fetchStart));
"""

# n presses of Space on OK, dispatched in the page itself (Qt handles a key
# on the canvas at once: the click's repaint draws the graph synchronously),
# timed with the page's clock; the per-OK mean in microseconds.
OK_REPAINTS = """
const [n, done] = arguments;
const canvas = document.querySelector('#screen canvas');
const key = (type) => canvas.dispatchEvent(new KeyboardEvent(type,
    {key: ' ', code: 'Space', keyCode: 32, which: 32, bubbles: true, cancelable: true}));
const start = performance.now();
for (let i = 0; i < n; ++i) { key('keydown'); key('keyup'); }
done((performance.now() - start) * 1000 / n);
"""


def first_visit_bytes():
    """Every file the page loads, gzipped (-9), as a server that compresses sends them:
    the page, its style and scripts, the program, the manifest, the service worker and the
    tab's icon (the larger icons only go to the service worker's cache)."""
    names = sorted(name for name in os.listdir(webpage.PAGE)
                   if name.endswith((".html", ".css", ".js", ".wasm", ".webmanifest"))
                   or name == "icon-32.png")
    sizes = {}
    for name in names:
        with open(os.path.join(webpage.PAGE, name), "rb") as f:
            sizes[name] = len(gzip.compress(f.read(), 9))
    return sum(sizes.values()), sizes


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    total, sizes = first_visit_bytes()
    print("first visit, gzipped: %d bytes (%s)" % (total, ", ".join(
        "%s %d" % item for item in sizes.items())))
    with webpage.server() as url:
        # Each load in a new profile, so nothing of the page is cached: once
        # as the browser's first page, which includes the browser's own start
        # (some 0.35 s here before any page's script runs), and once in a
        # browser already showing another page, as a link opens it.
        for running in (False, True):
            firsts, owns = [], []
            for _ in range(rounds):
                p = webpage.Page(url)
                try:
                    if running:
                        p.driver.get("data:text/html,<p>another page</p>")
                    p.before_load(FIRST_PAINT)
                    p.open()
                    p.wait_running()
                    firsts.append(p.driver.execute_async_script(
                        "window.__ccFirstPaint.then(arguments[arguments.length - 1])"))
                    owns.append(firsts[-1] - p.js(FIRST_REQUEST))
                finally:
                    p.close()
            print("navigation to the first painted graph, %s: median %.0f ms (%s); "
                  "from the first request for the page's files: median %.0f ms (%s)"
                  % ("in a running browser" if running else "the browser's first page",
                     statistics.median(firsts), ", ".join("%.0f" % t for t in firsts),
                     statistics.median(owns), ", ".join("%.0f" % t for t in owns)))
        p = webpage.Page(url)
        try:
            p.open()
            p.wait_running()
            for distance in (0, 50, 100):
                p.click(webpage.POINTS)
                p.key("a", p.CTRL)
                p.type("20")
                p.click(webpage.DISTANCE)
                p.key("a", p.CTRL)
                p.type(str(distance))
                p.click(webpage.OK)
                times = [p.driver.execute_async_script(OK_REPAINTS, 200) for _ in range(rounds)]
                listed = ", ".join("%.0f" % t for t in times)
                print("OK repaint, 20 points at distance %d: median %.0f us (%s)"
                      % (distance, statistics.median(times), listed))
        finally:
            p.close()


if __name__ == "__main__":
    main()
