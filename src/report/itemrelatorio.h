#pragma once
// One thing drawn on a report page: a text, a line, a rectangle or an image, placed in
// millimetres. Inside a band the position is measured from the band's top-left corner; on a
// finished page, from the paper's top-left corner.
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

enum class TTipoItem { Texto, Linha, Retangulo, Imagem };

// Texts the engine fills in itself when a page is generated.
enum class TCampoSistema { Nenhum, Data, Hora };

struct TFonteRelatorio {
    QStringList familias{QStringLiteral("Arial"), QStringLiteral("Liberation Sans")};
    double pontos = 8;
    bool negrito = false;
};

struct TItemRelatorio {
    TTipoItem tipo = TTipoItem::Texto;
    QString nome;  // for the labels the program sets ("cpSalto01"); may be empty
    QRectF caixa;  // mm; a line goes from the top-left to the bottom-right corner
    // Text
    QString texto;
    TFonteRelatorio fonte;
    int alinhamento = 0x0001 | 0x0020;  // Qt::AlignLeft | Qt::AlignTop
    bool quebrarLinhas = false;         // word wrap inside the box
    bool encolher = false;              // a text wider than its box is drawn smaller, never cut
    TCampoSistema campo = TCampoSistema::Nenhum;
    // Line and rectangle
    double espessura = 0.2;  // mm
    // Image, stretched into the box
    QImage imagem;

    static TItemRelatorio Texto(const QRectF& caixa, const QString& texto, int alinhamento = 0x0001 | 0x0020,
                                double pontos = 8, bool negrito = false, const QString& nome = QString())
    {
        TItemRelatorio i;
        i.caixa = caixa;
        i.texto = texto;
        i.alinhamento = alinhamento;
        i.fonte.pontos = pontos;
        i.fonte.negrito = negrito;
        i.nome = nome;
        return i;
    }
    static TItemRelatorio Linha(double x1, double y1, double x2, double y2, double espessura = 0.2)
    {
        TItemRelatorio i;
        i.tipo = TTipoItem::Linha;
        i.caixa = QRectF(QPointF(x1, y1), QPointF(x2, y2));
        i.espessura = espessura;
        return i;
    }
    static TItemRelatorio Retangulo(const QRectF& caixa, double espessura = 0.2)
    {
        TItemRelatorio i;
        i.tipo = TTipoItem::Retangulo;
        i.caixa = caixa;
        i.espessura = espessura;
        return i;
    }
    static TItemRelatorio Imagem(const QRectF& caixa, const QString& nome, const QImage& imagem = QImage())
    {
        TItemRelatorio i;
        i.tipo = TTipoItem::Imagem;
        i.caixa = caixa;
        i.nome = nome;
        i.imagem = imagem;
        return i;
    }
};
