// The game's two pictures, and the 2 × file of each for fine screens. A
// picture that cannot be loaded stops the page; a 2 × file is only a finer
// copy, passed over when it is missing or the game does not take it.

function loadImage(file) {
  return new Promise((loaded, failed) => {
    const image = new Image();
    image.onload = () => loaded(image);
    image.onerror = () => failed(new Error(`cannot load the picture ${file}`));
    image.src = file;
  });
}

// The game's size rule is asked as soon as the size is known, before the
// picture is drawn and so decoded.
async function loadPicture(file, game) {
  const picture = await loadImage(file);
  const problem = game.pictureSizeProblem(picture.naturalWidth, picture.naturalHeight);
  if (problem) throw new Error(`cannot load the picture ${file}: ${problem}`);
  return picture;
}

async function finerOf(picture, loading, game) {
  const finer = await loading;
  const taken = finer && game.takesDoublePicture(picture.naturalWidth, picture.naturalHeight,
    finer.naturalWidth, finer.naturalHeight);
  return taken ? finer : null;
}

// Both files of both pictures are fetched at once, so that the first frame
// waits for no more than the slowest of them. The game is told each
// picture's size, which is the 1 × file's whatever is drawn.
export async function loadPictures(game) {
  const names = Array.from({ length: game.pictureCount }, (_, name) => name);
  const finerLoading = names.map((name) => loadImage(game.doublePictureFile(name)).catch(() => null));
  const pictures = await Promise.all(names.map((name) => loadPicture(game.pictureFile(name), game)));
  const finer = await Promise.all(names.map((name) => finerOf(pictures[name], finerLoading[name], game)));
  pictures.forEach((picture, name) => game.pictureSize(name, picture.naturalWidth, picture.naturalHeight));
  return {
    // What to draw where a canvas pixel is `ratio` device pixels, and over
    // how many canvas pixels.
    at(name, ratio) {
      const picture = pictures[name];
      const image = finer[name] && game.drawsDoublePictures(ratio) ? finer[name] : picture;
      return { image, width: picture.naturalWidth, height: picture.naturalHeight };
    },
  };
}
