#pragma once
// Point, Size and Rect: the integer screen geometry of the core, with the
// accessor names the Qt types have so that code reads the same on both sides
// of the shell. A Rect is a top-left corner and a size; right() and bottom()
// are its last column and row, as in Qt. The shell converts at its seam
// (qtseam/images.h).

namespace orv {

class Point {
public:
    constexpr Point() = default;
    constexpr Point(int x, int y) : x_(x), y_(y) {}

    constexpr int x() const { return x_; }
    constexpr int y() const { return y_; }
    constexpr void setX(int x) { x_ = x; }
    constexpr void setY(int y) { y_ = y; }

    constexpr Point& operator+=(Point p)
    {
        x_ += p.x_;
        y_ += p.y_;
        return *this;
    }
    constexpr Point& operator-=(Point p)
    {
        x_ -= p.x_;
        y_ -= p.y_;
        return *this;
    }
    friend constexpr Point operator+(Point a, Point b) { return a += b; }
    friend constexpr Point operator-(Point a, Point b) { return a -= b; }
    friend constexpr bool operator==(Point a, Point b) = default;

private:
    int x_ = 0;
    int y_ = 0;
};

class Size {
public:
    constexpr Size() = default;
    constexpr Size(int width, int height) : w_(width), h_(height) {}

    constexpr int width() const { return w_; }
    constexpr int height() const { return h_; }
    constexpr bool isEmpty() const { return w_ <= 0 || h_ <= 0; }
    constexpr Size expandedTo(Size s) const { return {w_ > s.w_ ? w_ : s.w_, h_ > s.h_ ? h_ : s.h_}; }
    friend constexpr bool operator==(Size a, Size b) = default;

private:
    int w_ = 0;
    int h_ = 0;
};

class Rect {
public:
    constexpr Rect() = default;
    constexpr Rect(int x, int y, int width, int height) : x_(x), y_(y), w_(width), h_(height) {}
    constexpr Rect(Point topLeft, Size size) : Rect(topLeft.x(), topLeft.y(), size.width(), size.height()) {}

    constexpr int x() const { return x_; }
    constexpr int y() const { return y_; }
    constexpr int left() const { return x_; }
    constexpr int top() const { return y_; }
    constexpr int right() const { return x_ + w_ - 1; }
    constexpr int bottom() const { return y_ + h_ - 1; }
    constexpr int width() const { return w_; }
    constexpr int height() const { return h_; }
    constexpr Point topLeft() const { return {x_, y_}; }
    constexpr Size size() const { return {w_, h_}; }
    constexpr bool isEmpty() const { return w_ <= 0 || h_ <= 0; }
    constexpr bool contains(Point p) const
    {
        return p.x() >= x_ && p.x() < x_ + w_ && p.y() >= y_ && p.y() < y_ + h_;
    }
    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;

private:
    int x_ = 0;
    int y_ = 0;
    int w_ = 0;
    int h_ = 0;
};

} // namespace orv
