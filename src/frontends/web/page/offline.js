// The service worker keeps every file of this build for play without a
// network. It is asked for only after the first frame, so that it never
// competes with the first visit's loading. Browsers allow it on HTTPS and on
// the machine's own addresses only; elsewhere the game simply stays online.
export function keepForOffline() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  navigator.serviceWorker.register('service_worker.js').catch(() => {});
}
