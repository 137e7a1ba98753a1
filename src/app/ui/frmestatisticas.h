#pragma once
// TfrmEstatisticas: Ajuda › "Estatísticas…", what each value the program shows means, with
// its formula, units and published source (docs/estatisticas.md, carried in the program).
#include <QDialog>

class QTextBrowser;

class TfrmEstatisticas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEstatisticas(QWidget* pai = nullptr);

    // The text shown (Markdown).
    static QString Texto();

    QTextBrowser* cpTexto = nullptr;
};
