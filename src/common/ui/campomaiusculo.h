#pragma once
// Entry in capitals: every letter typed or pasted becomes a capital where it stands, the
// cursor staying where it was.
#include <QLineEdit>

class QPlainTextEdit;

// For a box that exists already (an editable list's box, a filter's value); the box's
// length limit still holds.
void ForcarMaiusculas(QLineEdit* caixa);
// For a text of several lines, kept to at most `limite` characters.
void ForcarMaiusculas(QPlainTextEdit* caixa, int limite);

// Entry box of the registers: capitals, limited to the size of its field (no limit when
// `tamanho` is 0 or less).
class TCampoMaiusculo : public QLineEdit {
    Q_OBJECT
public:
    explicit TCampoMaiusculo(int tamanho, QWidget* pai = nullptr);
};
