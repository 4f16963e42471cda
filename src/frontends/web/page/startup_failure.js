// When the game cannot start (a script or the compiled game fails to load or
// to compile), the page says so in one line, in Japanese and English, with
// what to do, instead of staying blank. Deferred, so that the page's first
// paint never waits for it: it runs once the page is read, after nuukan.js
// and before main.js, whose failures it hears; quiet once the game has
// started (main.js sets window.nuukanPage then). The service worker shows
// the same line when its copy of the page is damaged and there is no network.
(() => {
  const line = 'ヌーカンを探せを始められませんでした。ネットにつないで、ページを読み込み直してください。'
    + ' The game could not start: reload the page while online.';
  let shown = false;
  const show = () => {
    if (shown || window.nuukanPage) return;
    shown = true;
    const put = () => {
      const failure = document.createElement('p');
      failure.id = 'failure';
      failure.textContent = line;
      const stage = document.getElementById('stage');
      if (stage) stage.replaceChildren(failure);
      else document.body.append(failure);
    };
    if (document.body) put();
    else document.addEventListener('DOMContentLoaded', put);
  };
  // A script that fails to load fires its error at the element, heard here
  // on its way down; one that fails to compile or run, at the window.
  window.addEventListener('error', (event) => {
    if (event.target instanceof HTMLScriptElement) show();
    // The browser's own notice of a busy resize is no failure.
    else if (event instanceof ErrorEvent && !event.message.includes('ResizeObserver')) show();
  }, true);
  // The compiled game that fails to load or compile rejects its start.
  window.addEventListener('unhandledrejection', show);
  // nuukan.js, read before this, that did not load or run left no game.
  if (typeof window.createNuukan !== 'function') show();
})();
