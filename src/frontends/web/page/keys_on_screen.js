// The Enter and Escape keys as buttons, for screens without a keyboard. A
// press sends the game the very key a keyboard would, through the same latch.
export function pressKeysOnScreen(game, keys) {
  for (const button of keys.querySelectorAll('button')) {
    button.addEventListener('click', () => game.keyDown(button.dataset.key));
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
