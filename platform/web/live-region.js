// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The live region: each new graph is news, told at the next frame. Of
// several in one frame a reader needs the last. The region is emptied for a
// frame first, so that each text comes to a reader whole, as a new one; and
// since a reader passes over a text equal to the last it was told (one point
// draws alike every time), every other one ends in a no-break space of the
// page's style (page.css), which a reader trims: the region's own text stays
// the graph's words.
const region = document.getElementById('announcement');

let latest = '';
let count = 0;
let again = false;
let frame = 0;  // the frame asked for, if any

function showLatest() {
  if (region.textContent !== '') {
    region.textContent = '';
    frame = requestAnimationFrame(showLatest);
    return;
  }
  frame = 0;
  again = !again;
  if (again) {
    region.dataset.again = '';
  } else {
    delete region.dataset.again;
  }
  region.textContent = latest;
  document.documentElement.dataset.announcements = String(count);
}

export function announce(text) {
  latest = text;
  count += 1;
  if (!frame) {
    frame = requestAnimationFrame(showLatest);
  }
}

export function stopAnnouncing() {
  cancelAnimationFrame(frame);
  frame = 0;
}
