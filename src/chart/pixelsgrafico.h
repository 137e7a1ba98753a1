#pragma once
// What the chart painters share below the painter: black and white, rounding to a pixel,
// fills straight into 32-bit pixels, and a surface of any format painted through a 32-bit
// copy. One-pixel lines and a thousand one-pixel bars cost far less this way than as painter
// fills.
#include <QImage>

#include <algorithm>
#include <cmath>
#include <functional>

constexpr QRgb kPretoGrafico = 0xFF000000;
constexpr QRgb kBrancoGrafico = 0xFFFFFFFF;

// Round half to even, to a pixel coordinate (kept in range whatever the value).
inline int ArredPixel(long double x)
{
    const long double r = std::rint(x);
    if (!(r == r))
        return 0;
    return static_cast<int>(std::clamp(r, -1e9L, 1e9L));
}

// The pixels of a 32-bit image, written clipped to the image.
struct TPixelsGrafico {
    uchar* base;
    qsizetype linha;
    int W, H;

    explicit TPixelsGrafico(QImage& img) : base(img.bits()), linha(img.bytesPerLine()), W(img.width()), H(img.height())
    {
    }
    QRgb* Linha(int y) const { return reinterpret_cast<QRgb*>(base + y * linha); }
    // Fills columns x1..x2 of rows y1..y2 (inclusive).
    void Preencher(int x1, int y1, int x2, int y2, QRgb cor) const
    {
        x1 = std::max(x1, 0);
        y1 = std::max(y1, 0);
        x2 = std::min(x2, W - 1);
        y2 = std::min(y2, H - 1);
        for (int y = y1; y <= y2; ++y) {
            QRgb* l = Linha(y);
            for (int x = x1; x <= x2; ++x)
                l[x] = cor;
        }
    }
    void Retangulo(int x1, int y1, int x2, int y2, QRgb cor) const
    {
        Preencher(x1, y1, x2, y1, cor);
        Preencher(x1, y2, x2, y2, cor);
        Preencher(x1, y1, x1, y2, cor);
        Preencher(x2, y1, x2, y2, cor);
    }
    // Horizontal line x1..x2 with a repeating pattern of colours, its first entry at x1.
    void Pontilhar(int x1, int x2, int y, const QRgb* padrao, int n) const
    {
        if (y < 0 || y >= H)
            return;
        QRgb* l = Linha(y);
        for (int x = std::max(x1, 0); x <= std::min(x2, W - 1); ++x)
            l[x] = padrao[(x - x1) % n];
    }
};

// Clears the surface to white and hands it to `pintar` as a 32-bit image: the surface itself
// when it has 32 bits per pixel, otherwise a copy converted back afterwards. A null surface
// is left alone.
void PintarSuperficieGrafico(QImage& superficie, const std::function<void(QImage&)>& pintar);
