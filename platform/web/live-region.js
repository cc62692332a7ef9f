// The live region: each new graph is news, told at the next frame. Of
// several in one frame a reader needs the last, and the same words as the
// region holds (one point draws alike every time) are news again, so the
// region is emptied for a frame first and the reader hears a change.
const region = document.getElementById('announcement');

let latest = '';
let count = 0;
let frame = 0;  // the frame asked for, if any

function showLatest() {
  if (latest && region.textContent === latest) {
    region.textContent = '';
    frame = requestAnimationFrame(showLatest);
    return;
  }
  frame = 0;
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
