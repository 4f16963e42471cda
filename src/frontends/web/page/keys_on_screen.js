// The Enter and Escape keys as buttons, for screens without a keyboard. A
// press sends the game the very key a keyboard would, through the same latch.
// A key acts on a tap or a click, or on Enter or Space as a focused button
// takes them, but never on a chord with Ctrl, Alt or Meta (Ctrl+Space
// switches input methods): a click made from the keyboard has no pointer
// behind it (no detail) and follows the keydown that made it.
export function pressKeysOnScreen(game, keys) {
  let chord = false;
  window.addEventListener('keydown', (event) => {
    chord = event.ctrlKey || event.altKey || event.metaKey;
  }, true);
  const fromAChord = (click) => click.detail === 0 && (chord || click.ctrlKey || click.altKey || click.metaKey);
  for (const button of keys.querySelectorAll('button')) {
    button.addEventListener('click', (event) => {
      if (!fromAChord(event)) game.keyDown(button.dataset.key);
    });
    button.addEventListener('contextmenu', (event) => event.preventDefault());
  }
  // Any device touched once is one played by touch, whatever its pointer.
  const touched = (event) => {
    if (event.pointerType !== 'touch') return;
    document.documentElement.classList.add('touched');
    window.removeEventListener('pointerdown', touched, true);
  };
  window.addEventListener('pointerdown', touched, true);
}
