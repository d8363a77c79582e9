// Code page 852, which the Polish Windows console shows main.cpp's output in.
// Its lower half is ASCII; the upper half is this string, from byte 0x80 on.
// Byte 0xF0 is a soft hyphen and 0xFF a no-break space, both written as
// escapes since neither shows.
const UPPER =
  "ÇüéâäůćçłëŐőîŹÄĆÉĹĺôöĽľŚśÖÜŤťŁ×čáíóúĄąŽžĘę¬źČş«»░▒▓│┤ÁÂĚŞ╣║╗╝Żż┐└┴┬├─┼Ăă╚╔╩╦╠═╬¤đĐĎËďŇÍÎě┘┌█▄ŢŮ▀" +
  "ÓßÔŃńňŠšŔÚŕŰýÝţ´\u00ad˝˛ˇ˘§÷¸°¨˙űŘř■\u00a0";

// The character that byte is in code page 852.
export function cp852(byte) {
  if (!Number.isInteger(byte) || byte < 0 || byte > 0xff) {
    throw new RangeError(`${byte} is not a byte`);
  }
  return byte < 0x80 ? String.fromCharCode(byte) : UPPER[byte - 0x80];
}

// What a \x escape with these hex digits stands for in a string literal:
// its byte and that byte's character; null where there are no digits or the
// value is over 0xFF, which makes no byte (g++ refuses it as out of range).
export function escape(hexDigits) {
  if (!/^[0-9A-Fa-f]+$/.test(hexDigits)) {
    return null;
  }
  const value = parseInt(hexDigits, 16);
  return value > 0xff ? null : { byte: value, character: cp852(value) };
}
