// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// Loading the program: its module compiled while the bytes arrive, and the
// script Qt for WebAssembly made for it.

// How long a download runs before the page counts its bytes for the
// progress bar. Counting reads every chunk in a script, which on a fast
// link made the first graph some 20 ms later; a download that ends sooner
// needs no bar.
const COUNT_AFTER_MS = 200;

// The module of a response (fetch's promise), compiled while its bytes
// arrive, with the download's progress (0 to 1) given to onProgress once
// the download has lasted COUNT_AFTER_MS. The response is given the
// WebAssembly type here, so that a server which sends another type still
// works. Its length is the compressed size when the server compresses, so
// progress counts to the larger of the two.
export async function compileWithProgress(download, onProgress) {
  const response = await download;
  if (!response.ok) {
    throw new Error(response.url + ': ' + response.status + ' ' + response.statusText);
  }
  if (!response.body || typeof WebAssembly.compileStreaming !== 'function') {
    return WebAssembly.compile(await response.arrayBuffer());
  }
  // The bytes are counted on a copy, so that the compile takes its own
  // as they come, with no script between.
  const copy = response.clone();
  const timer = setTimeout(() => countBytes(copy, onProgress).catch(() => {}), COUNT_AFTER_MS);
  const wasm = response.headers.get('Content-Type') === 'application/wasm' ? response :
      new Response(response.body, {headers: {'Content-Type': 'application/wasm'}});
  const compiled = WebAssembly.compileStreaming(wasm);
  // Once compiled, every byte has come: a count under way ends by itself,
  // and a copy never read is let go.
  const stopCounting = () => {
    clearTimeout(timer);
    copy.body.cancel().catch(() => {});
  };
  compiled.then(stopCounting, stopCounting);
  return compiled;
}

async function countBytes(response, onProgress) {
  const total = Number(response.headers.get('Content-Length')) || 0;
  if (!total) {
    return;
  }
  const reader = response.body.getReader();
  let received = 0;
  for (;;) {
    const {done, value} = await reader.read();
    if (done) {
      return;
    }
    received += value.length;
    onProgress(Math.min(received / Math.max(total, received), 1));
  }
}

// A script of the page's own, as a classic script: Qt's loader sets a
// global, which a module could not.
export function loadScript(url) {
  return new Promise((resolve, reject) => {
    const element = document.createElement('script');
    element.src = url;
    element.onload = resolve;
    element.onerror = () => reject(new Error(url + ' did not load'));
    document.head.appendChild(element);
  });
}

// Whether the browser lets the page compile WebAssembly: a site's security
// policy (Content-Security-Policy) may forbid it, and then even the
// smallest module, the 8 bytes of its header, fails to compile.
export function mayCompileWasm() {
  try {
    new WebAssembly.Module(new Uint8Array([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00]));
    return true;
  } catch (e) {
    return false;
  }
}
