"""The X screen as the measuring scripts read it: a rectangle of the root
window through Xlib's XGetImage, without a window of our own."""
import ctypes
import ctypes.util


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_uint8)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


_ZPIXMAP, _ALL_PLANES = 2, 0xFFFFFFFF
_x = ctypes.CDLL(ctypes.util.find_library("X11"))
_x.XOpenDisplay.restype = ctypes.c_void_p
_x.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x.XDefaultRootWindow.restype = ctypes.c_ulong
_x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x.XGetImage.restype = ctypes.POINTER(_XImage)
_x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                         ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
_x.XFree.argtypes = [ctypes.c_void_p]
_display = _x.XOpenDisplay(None)
_root = _x.XDefaultRootWindow(_display)


def pixels(left, top, w, h):
    """The rectangle's pixels as rows of (r, g, b) tuples, or None when it
    cannot be read."""
    img = _x.XGetImage(_display, _root, left, top, w, h, _ALL_PLANES, _ZPIXMAP)
    if not img:
        return None
    im = img.contents
    width, height, stride, bpp = im.width, im.height, im.bytes_per_line, im.bits_per_pixel // 8
    data = ctypes.string_at(im.data, stride * height)
    _x.XFree(im.data)
    _x.XFree(img)
    # ZPixmap at depth 24 keeps blue, green, red in the bytes of a pixel.
    return [[(data[r * stride + c * bpp + 2], data[r * stride + c * bpp + 1], data[r * stride + c * bpp])
             for c in range(width)] for r in range(height)]
