// The flat list the game hands over: nine numbers to an item, a kind, then
// its fields (unused ones 0), then whether it meets the region being
// repainted.
export const stride = 9;
export const kinds = { text: 0, rectangle: 1, oval: 2, picture: 3 };
export const meetsRegion = 8;

// How many items atop list `a` are the very items atop list `b`, whatever
// the region.
export function alikeAtop(a, b) {
  const count = Math.min(a.length, b.length) / stride;
  for (let n = 1; n <= count; n++) {
    const i = a.length - n * stride;
    const j = b.length - n * stride;
    for (let field = 0; field < meetsRegion; field++) {
      if (a[i + field] !== b[j + field]) return n - 1;
    }
  }
  return count;
}

// Whether any item of the list from the index `from` on meets the region.
export function meetsAny(list, from) {
  for (let at = from; at < list.length; at += stride) {
    if (list[at + meetsRegion] !== 0) return true;
  }
  return false;
}
