// Loading the program: its module compiled while the bytes arrive, and the
// script Qt for WebAssembly made for it.

// The module of a response (fetch's promise), compiled while its bytes
// arrive, with the download's progress (0 to 1) given to onProgress. The
// response is given the WebAssembly type here, so that a server which sends
// another type still works. Its length is the compressed size when the
// server compresses, so progress counts to the larger of the two.
export async function compileWithProgress(download, onProgress) {
  const response = await download;
  if (!response.ok) {
    throw new Error(response.url + ': ' + response.status + ' ' + response.statusText);
  }
  const total = Number(response.headers.get('Content-Length')) || 0;
  if (!response.body || !total || typeof WebAssembly.compileStreaming !== 'function' ||
      typeof TransformStream !== 'function') {
    return WebAssembly.compile(await response.arrayBuffer());
  }
  let received = 0;
  const counted = response.body.pipeThrough(new TransformStream({
    transform(chunk, controller) {
      received += chunk.length;
      onProgress(Math.min(received / Math.max(total, received), 1));
      controller.enqueue(chunk);
    },
  }));
  return WebAssembly.compileStreaming(
      new Response(counted, {headers: {'Content-Type': 'application/wasm'}}));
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
