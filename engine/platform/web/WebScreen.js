// The page's side of the game's screen (linked with --js-library, beside WebLibrary.js): the
// canvas's pixels and its part of the page's safe area, the WebGL context's loss and return,
// and the pauses — no frame runs while the page is hidden or the context is lost.
//
// The page hears from the game through hooks it may set on Module:
//   downrushInterruptible(on)   between races (true) or in one (false)
//   downrushFrameShown(canvas)  right after a frame was drawn, while its pixels can be read
//   downrushGameTime            the game's clock after each frame (seconds, not a hook)

mergeInto(LibraryManager.library, {
  $DownrushScreen__deps: ['$GL'],
  $DownrushScreen: {
    canvas: null,
    contextLost: false,
    generation: 0,       // times the context came back
    pauses: 0,           // times the game was paused
    paused: false,
    interruptible: true,
    probe: null,         // an element padded by the safe area's insets
    probeStyle: null,

    watch: function(canvas) {
      DownrushScreen.canvas = canvas;
      // The browser gives a lost context back only if the page says it will restore it.
      canvas.addEventListener('webglcontextlost', function(event) {
        event.preventDefault();
        DownrushScreen.contextLost = true;
        out('Graphics: the WebGL context was lost; the game waits for it to come back');
        DownrushScreen.check();
      }, false);
      canvas.addEventListener('webglcontextrestored', function() {
        DownrushScreen.forgetGlObjects();
        DownrushScreen.contextLost = false;
        DownrushScreen.generation += 1;
        out('Graphics: the WebGL context came back');
        DownrushScreen.check();
      }, false);
      document.addEventListener('visibilitychange', DownrushScreen.check);

      var probe = document.createElement('div');
      probe.setAttribute('aria-hidden', 'true');
      probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
        'padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)';
      document.body.appendChild(probe);
      DownrushScreen.probe = probe;
      DownrushScreen.probeStyle = getComputedStyle(probe);
    },

    // Pauses or resumes on the page's state; sound follows.
    check: function() {
      var paused = DownrushScreen.contextLost || document.hidden;
      if (paused === DownrushScreen.paused) return;
      DownrushScreen.paused = paused;
      if (paused) DownrushScreen.pauses += 1;
      if (typeof DownrushWeb !== 'undefined') DownrushWeb.pauseSound(paused);
    },

    // The objects of the lost context are gone with it, and their names with them: a stale
    // name the game still holds then finds nothing (emscripten skips it) rather than touching
    // an object of the new context. Extensions are switched on again for the new context.
    forgetGlObjects: function() {
      ['buffers', 'programs', 'framebuffers', 'renderbuffers', 'textures', 'shaders', 'vaos', 'queries',
       'samplers', 'transformFeedbacks', 'syncs'].forEach(function(name) {
        var table = GL[name];
        if (table) for (var i = 0; i < table.length; ++i) table[i] = null;
      });
      var context = GL.currentContext;
      if (context && GL.initExtensions) {
        context.initExtensionsDone = false;
        GL.initExtensions(context);
      }
    },

    // The canvas's part of the page's safe area, in CSS pixels off each of its edges.
    insets: function(rect) {
      var style = DownrushScreen.probeStyle;
      if (!style) return [0, 0, 0, 0];
      var px = function(value) { return parseFloat(value) || 0; };
      var viewWidth = document.documentElement.clientWidth || window.innerWidth;
      var viewHeight = document.documentElement.clientHeight || window.innerHeight;
      return [Math.max(0, px(style.paddingLeft) - rect.left),
              Math.max(0, px(style.paddingTop) - rect.top),
              Math.max(0, rect.right - (viewWidth - px(style.paddingRight))),
              Math.max(0, rect.bottom - (viewHeight - px(style.paddingBottom)))];
    }
  },

  // Fits the canvas's pixels to its size on the page times the screen's density; returns 1
  // when they changed. out: CanvasFit (WebBrowser.h). With fixed pixels (fixedWidth > 0) the
  // canvas keeps them and is shown scaled to fit the page, in its shape.
  downrush_web_fit_canvas__deps: ['$DownrushScreen'],
  downrush_web_fit_canvas: function(out, fixedWidth, fixedHeight) {
    var canvas = DownrushScreen.canvas;
    var ratio = window.devicePixelRatio || 1;
    var width, height;
    if (fixedWidth > 0) {
      width = fixedWidth;
      height = fixedHeight;
      var stage = (canvas.parentElement || document.body).getBoundingClientRect();
      var scale = Math.min(stage.width / width, stage.height / height);
      var cssWidth = Math.max(1, Math.floor(width * scale)) + 'px', cssHeight = Math.max(1, Math.floor(height * scale)) + 'px';
      if (canvas.style.width !== cssWidth) canvas.style.width = cssWidth;
      if (canvas.style.height !== cssHeight) canvas.style.height = cssHeight;
    }
    var rect = canvas.getBoundingClientRect();
    if (!(fixedWidth > 0)) {
      width = Math.max(1, Math.round(rect.width * ratio));
      height = Math.max(1, Math.round(rect.height * ratio));
    }
    var changed = canvas.width !== width || canvas.height !== height;
    if (changed) { canvas.width = width; canvas.height = height; }
    // CSS pixels are 1/96 inch on a desktop; phones lay pages out at about 160 to the inch.
    var coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    var perPoint = rect.width > 0 ? width / rect.width : ratio;
    var insets = DownrushScreen.insets(rect);
    HEAP32[out >> 2] = width;
    HEAP32[(out >> 2) + 1] = height;
    HEAPF32[(out >> 2) + 2] = (coarse ? 160 : 96) * ratio;
    HEAPF32[(out >> 2) + 3] = perPoint;
    for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + 4 + i] = Math.round(insets[i] * perPoint);
    return changed ? 1 : 0;
  },

  downrush_web_context_generation__deps: ['$DownrushScreen'],
  downrush_web_context_generation: function() { return DownrushScreen.generation; },

  downrush_web_pauses__deps: ['$DownrushScreen'],
  downrush_web_pauses: function() { return DownrushScreen.pauses; },

  downrush_web_set_interruptible__deps: ['$DownrushScreen'],
  downrush_web_set_interruptible: function(on) {
    on = !!on;
    if (on === DownrushScreen.interruptible) return;
    DownrushScreen.interruptible = on;
    if (Module['downrushInterruptible']) Module['downrushInterruptible'](on);
  }
});
