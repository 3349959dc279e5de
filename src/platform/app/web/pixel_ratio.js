// The canvas is drawn at a pixel ratio of at most 2 and scaled up by CSS beyond that:
// a ×3 phone's full ratio costs 2.25 times the pixels for little to see. SDL asks this function for the ratio whenever the canvas is sized.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function () {
    return Math.min(2, (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1);
  },
});
