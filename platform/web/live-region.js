// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The live regions: each new graph is news, and so is the character or word
// at a field's caret after the user's key moved it (a reader has no caret of
// the page's to follow: the canvas has the keyboard). Each is told at the
// next frame; of several in one frame a reader needs the last. A region is
// emptied for a frame first, so that each text comes to a reader whole, as a
// new one; and since a reader passes over a text equal to the last it was
// told (one point draws alike every time, "1" follows "1" in "11"), every
// other one ends in a no-break space of the page's style (page.css), which a
// reader trims: a region's own text stays the words told.
class LiveRegion {
  // The region's element, and the root's data attribute that counts its texts.
  constructor(element, counter) {
    this.region = element;
    this.counter = counter;
    this.latest = '';
    this.count = 0;
    this.again = false;
    this.frame = 0;  // the frame asked for, if any
  }

  showLatest() {
    if (this.region.textContent !== '') {
      this.region.textContent = '';
      this.frame = requestAnimationFrame(() => this.showLatest());
      return;
    }
    this.frame = 0;
    this.again = !this.again;
    if (this.again) {
      this.region.dataset.again = '';
    } else {
      delete this.region.dataset.again;
    }
    this.region.textContent = this.latest;
    document.documentElement.dataset[this.counter] = String(this.count);
  }

  tell(text) {
    this.latest = text;
    this.count += 1;
    if (!this.frame) {
      this.frame = requestAnimationFrame(() => this.showLatest());
    }
  }

  stop() {
    cancelAnimationFrame(this.frame);
    this.frame = 0;
  }
}

const news = new LiveRegion(document.getElementById('announcement'), 'announcements');
const caret = new LiveRegion(document.getElementById('caret-words'), 'caretWords');

export function announce(text) {
  news.tell(text);
}

export function sayAtCaret(text) {
  caret.tell(text);
}

export function stopAnnouncing() {
  news.stop();
  caret.stop();
}
