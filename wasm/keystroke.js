// Estimate's edit and totalText, the two calls of every keystroke, on the plain exports of
// enginemodule.cpp rather than through embind (see korvaneEdit there). Linked into
// korvane-engine.mjs after the generated code, so it sees the module's own names; it puts the
// methods on the bound class once its bindings are registered.
addOnPostRun(function () {
  var estimate = Module['Estimate'].prototype;
  var buffer = 0, capacity = 0;

  // The estimate in the module's memory; a deleted one is refused, as embind refuses it.
  function address(e, method) {
    var ptr = e.$$ && e.$$.ptr;
    if (!ptr) throw new Error('Estimate.' + method + ': the estimate was deleted');
    return ptr;
  }

  // text as UTF-8 at buffer + at, the bytes embind would write for a std::string; their count.
  function put(text, at) {
    for (var i = 0; i < text.length; ++i) {
      var c = text.charCodeAt(i);
      if (c > 127) return stringToUTF8(text, buffer + at, capacity - at);
      HEAPU8[buffer + at + i] = c;
    }
    return text.length;
  }

  // The NUL-terminated UTF-8 at ptr as a string: ASCII (every total in the built-in book) four
  // characters at a time; beyond ASCII, as the module reads any other text.
  var chars = String.fromCharCode;
  function textAt(ptr) {
    if (!ptr) return '';
    var s = '';
    for (var p = ptr;; p += 4) {
      var a = HEAPU8[p], b = HEAPU8[p + 1], c = HEAPU8[p + 2], d = HEAPU8[p + 3];
      if ((a | b | c | d) > 127) return UTF8ToString(ptr);
      if (!a) return s;
      if (!b) return s + chars(a);
      if (!c) return s + chars(a, b);
      if (!d) return s + chars(a, b, c);
      s += chars(a, b, c, d);
    }
  }

  estimate['edit'] = function (k, ticked, length, width) {
    if (typeof length != 'string' || typeof width != 'string')
      throw new TypeError('Estimate.edit: the length and the width are texts');
    var ptr = address(this, 'edit');
    // At most three bytes for each UTF-16 unit, and room for stringToUTF8's closing NUL.
    var need = 3 * (length.length + width.length) + 1;
    if (need > capacity) {
      buffer = _korvaneTypedBuffer(need);
      capacity = need;
    }
    var lengthBytes = put(length, 0);
    return !!_korvaneEdit(ptr, k, ticked ? 1 : 0, lengthBytes, put(width, lengthBytes));
  };

  estimate['totalText'] = function () {
    return textAt(_korvaneTotalText(address(this, 'totalText')));
  };
});
