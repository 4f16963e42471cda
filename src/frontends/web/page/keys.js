// KeyboardEvent names to the X11 key-symbol names the game latches. A key
// missing from the table keeps the browser's own name, so that every press
// still replaces the latch.
const byKey = {
  Enter: 'Return', Escape: 'Escape', Tab: 'Tab', Backspace: 'BackSpace', Delete: 'Delete',
  Insert: 'Insert', Home: 'Home', End: 'End', PageUp: 'Prior', PageDown: 'Next',
  ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down',
  CapsLock: 'Caps_Lock', NumLock: 'Num_Lock', ScrollLock: 'Scroll_Lock', Pause: 'Pause',
  PrintScreen: 'Print', ContextMenu: 'Menu', ' ': 'space', Dead: 'dead',
  '!': 'exclam', '"': 'quotedbl', '#': 'numbersign', $: 'dollar', '%': 'percent',
  '&': 'ampersand', "'": 'apostrophe', '(': 'parenleft', ')': 'parenright', '*': 'asterisk',
  '+': 'plus', ',': 'comma', '-': 'minus', '.': 'period', '/': 'slash', ':': 'colon',
  ';': 'semicolon', '<': 'less', '=': 'equal', '>': 'greater', '?': 'question', '@': 'at',
  '[': 'bracketleft', '\\': 'backslash', ']': 'bracketright', '^': 'asciicircum',
  _: 'underscore', '`': 'grave', '{': 'braceleft', '|': 'bar', '}': 'braceright',
  '~': 'asciitilde',
};

// Modifiers are told apart by side, as X11 does.
const byCode = {
  ShiftLeft: 'Shift_L', ShiftRight: 'Shift_R', ControlLeft: 'Control_L', ControlRight: 'Control_R',
  AltLeft: 'Alt_L', AltRight: 'Alt_R', MetaLeft: 'Super_L', MetaRight: 'Super_R',
  NumpadEnter: 'KP_Enter',
};

// The keypad's arrows, with Num Lock off, are keys of their own to X11.
const keypadArrows = { ArrowLeft: 'KP_Left', ArrowRight: 'KP_Right', ArrowUp: 'KP_Up', ArrowDown: 'KP_Down' };

export function keySymbol(event) {
  if (byCode[event.code]) return byCode[event.code];
  if (event.code?.startsWith('Numpad') && keypadArrows[event.key]) return keypadArrows[event.key];
  if (event.key === 'AltGraph') return 'ISO_Level3_Shift';
  if (byKey[event.key]) return byKey[event.key];
  if (/^F\d{1,2}$/.test(event.key)) return event.key;
  if (event.key && event.key !== 'Unidentified') return event.key;
  return 'VoidSymbol';
}
