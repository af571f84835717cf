// Estimate's edit and totalText, the two calls of every keystroke, on the plain exports of
// enginemodule.cpp rather than through embind (see korvaneEdit there). Linked into
// korvane-engine.mjs after the generated code, so it sees the module's own names; it puts the
// methods on the bound class once its bindings are registered. A keystroke allocates nothing here
// but the total's string: the texts go straight into a buffer in the module's memory, and the
// total comes back as one string made in one call.
addOnPostRun(function () {
  var estimate = Module['Estimate'].prototype;
  var buffer = 0, capacity = 0;
  // HEAPU32's index of the slot where korvaneTotalText leaves the total's address.
  var totalAt = _korvaneTotalAt() >> 2;

  // The estimate in the module's memory; a deleted one is refused, as embind refuses it.
  function address(e, method) {
    var ptr = e.$$ && e.$$.ptr;
    if (!ptr) throw new Error('Estimate.' + method + ': the estimate was deleted');
    return ptr;
  }

  // text as UTF-8 at buffer + at, the bytes embind would write for a std::string; their count.
  // ASCII byte by byte; from the first other character on, as the module writes any text.
  function put(text, at) {
    var heap = HEAPU8, to = buffer + at;
    for (var i = 0; i < text.length; ++i) {
      var c = text.charCodeAt(i);
      if (c > 127) return stringToUTF8(text, to, capacity - at);
      heap[to + i] = c;
    }
    return text.length;
  }

  // The n ASCII bytes at p as a string: up to 16 in one call of String.fromCharCode, which makes
  // the string at once (joining shorter pieces would make each piece, then the whole); longer
  // texts sixteen at a time.
  var chars = String.fromCharCode;
  function asciiAt(h, p, n) {
    switch (n) {
    case 0: return '';
    case 1: return chars(h[p]);
    case 2: return chars(h[p], h[p + 1]);
    case 3: return chars(h[p], h[p + 1], h[p + 2]);
    case 4: return chars(h[p], h[p + 1], h[p + 2], h[p + 3]);
    case 5: return chars(h[p], h[p + 1], h[p + 2], h[p + 3], h[p + 4]);
    case 6: return chars(h[p], h[p + 1], h[p + 2], h[p + 3], h[p + 4], h[p + 5]);
    case 7: return chars(h[p], h[p + 1], h[p + 2], h[p + 3], h[p + 4], h[p + 5], h[p + 6]);
    case 8: return chars(h[p], h[p + 1], h[p + 2], h[p + 3], h[p + 4], h[p + 5], h[p + 6], h[p + 7]);
    case 9: return chars(h[p], h[p + 1], h[p + 2], h[p + 3], h[p + 4], h[p + 5], h[p + 6], h[p + 7], h[p + 8]);
    case 10:
      return chars(h[p], h[p + 1], h[p + 2], h[p + 3], h[p + 4], h[p + 5], h[p + 6], h[p + 7], h[p + 8], h[p + 9]);
    case 11:
      return chars(h[p], h[p + 1], h[p + 2], h[p + 3], h[p + 4], h[p + 5], h[p + 6], h[p + 7], h[p + 8], h[p + 9],
        h[p + 10]);
    case 12:
      return chars(h[p], h[p + 1], h[p + 2], h[p + 3], h[p + 4], h[p + 5], h[p + 6], h[p + 7], h[p + 8], h[p + 9],
        h[p + 10], h[p + 11]);
    case 13:
      return chars(h[p], h[p + 1], h[p + 2], h[p + 3], h[p + 4], h[p + 5], h[p + 6], h[p + 7], h[p + 8], h[p + 9],
        h[p + 10], h[p + 11], h[p + 12]);
    case 14:
      return chars(h[p], h[p + 1], h[p + 2], h[p + 3], h[p + 4], h[p + 5], h[p + 6], h[p + 7], h[p + 8], h[p + 9],
        h[p + 10], h[p + 11], h[p + 12], h[p + 13]);
    case 15:
      return chars(h[p], h[p + 1], h[p + 2], h[p + 3], h[p + 4], h[p + 5], h[p + 6], h[p + 7], h[p + 8], h[p + 9],
        h[p + 10], h[p + 11], h[p + 12], h[p + 13], h[p + 14]);
    default:
      return chars(h[p], h[p + 1], h[p + 2], h[p + 3], h[p + 4], h[p + 5], h[p + 6], h[p + 7], h[p + 8], h[p + 9],
        h[p + 10], h[p + 11], h[p + 12], h[p + 13], h[p + 14], h[p + 15]) + (n > 16 ? asciiAt(h, p + 16, n - 16) : '');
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
    var bytes = _korvaneTotalText(address(this, 'totalText'));
    if (bytes >= 0) return asciiAt(HEAPU8, HEAPU32[totalAt], bytes);
    return bytes == -1 ? '' : UTF8ToString(HEAPU32[totalAt]);
  };
});
