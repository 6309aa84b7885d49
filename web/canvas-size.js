// The canvas's drawing size. SDL sizes the canvas's drawing buffer at its size on the page
// times the pixel ratio it asks emscripten for; a phone's full pixel density (2401x1081 for a
// 915x412 page at 2.625 device pixels per CSS pixel) costs the browser far more each frame than
// the game's own work, while the game's pictures are pixel art drawn at a fixed size and
// scaled anyway. So the ratio given is the device's, capped so that the drawing buffer fits in
// 1024x576 device pixels (1024x461 for that phone: in headless Chromium's software drawing twice
// the frames of 1280x576), and never under one per CSS pixel: the page then scales the picture
// to the whole canvas. SDL asks again on every resize, so a turned or resized page is sized
// afresh. The game's layout and the page tests' positions follow SDL's sizes, whatever the
// ratio.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__proxy: 'sync',
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function () {
    var device = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1;
    var canvas = typeof document == 'object' && Module['canvas'];
    if (!canvas) return device;
    var box = canvas.getBoundingClientRect();
    if (!(box.width > 0 && box.height > 0)) return device;
    var fits = Math.min(1024 / box.width, 576 / box.height);
    return Math.min(device, Math.max(1, fits));
  },
});
