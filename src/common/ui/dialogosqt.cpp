#include "common/ui/dialogosqt.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
// Swallows Esc on a message box.
class TSemEscape : public QObject {
public:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (ev->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(ev)->matches(QKeySequence::Cancel))
            return true;
        return QObject::eventFilter(obj, ev);
    }
};

struct TBotaoTexto {
    int botao;
    QMessageBox::StandardButton padrao;
    const char* texto;
};
const TBotaoTexto kBotoes[] = {
    {mbSim, QMessageBox::Yes, "&Sim"},
    {mbNao, QMessageBox::No, "&Não"},
    {mbOK, QMessageBox::Ok, "OK"},
    {mbCancelar, QMessageBox::Cancel, "Cancelar"},
    {mbAbortar, QMessageBox::Abort, "&Anular"},
    {mbRepetir, QMessageBox::Retry, "&Repetir"},
    {mbIgnorar, QMessageBox::Ignore, "&Ignorar"},
    {mbNaoParaTodos, QMessageBox::NoToAll, "Não para &Todos"},
    {mbSimParaTodos, QMessageBox::YesToAll, "Sim para T&odos"},
};

// Extension of a name filter's first pattern ("JPG (*.jpg)" -> "jpg"); empty when none.
QString ExtensaoDoFiltro(const QString& filtro)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\*\\.([A-Za-z0-9]+)")).match(filtro);
    return m.hasMatch() ? m.captured(1) : QString();
}
}  // namespace

QWidget* TDialogosQt::PaiDaCaixa() const
{
    // A box asked for while a modal dialog is open belongs to that dialog, above it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        return modal;
    return m_pai ? m_pai : QApplication::activeWindow();
}

int TDialogosQt::Mensagem(const QString& texto, const QString& titulo, TTipoMensagem tipo, int botoes, int padrao)
{
    QWidget* pai = PaiDaCaixa();
    QMessageBox caixa(pai);
    // Over a window that stays on top (the rest interval), the box must stay on top too, or
    // it opens behind that window while holding the focus.
    if (pai && pai->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        caixa.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    caixa.setWindowTitle(titulo);
    // The program's texts break lines with '\r' (as they are kept); the box wants '\n'.
    QString exibido = texto;
    exibido.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    caixa.setText(exibido);
    switch (tipo) {
    case TTipoMensagem::Informacao:
        caixa.setIcon(QMessageBox::Information);
        break;
    case TTipoMensagem::Aviso:
        caixa.setIcon(QMessageBox::Warning);
        break;
    case TTipoMensagem::Erro:
        caixa.setIcon(QMessageBox::Critical);
        break;
    case TTipoMensagem::Confirmacao:
        caixa.setIcon(QMessageBox::Question);
        break;
    }
    const bool semEscape = botoes & mbSemEscape;
    botoes &= ~mbSemEscape;
    if (botoes == 0)
        botoes = mbOK;
    QList<QAbstractButton*> nossos;
    for (const auto& b : kBotoes) {
        if (!(botoes & b.botao))
            continue;
        QPushButton* bt = caixa.addButton(b.padrao);
        bt->setText(QString::fromUtf8(b.texto));
        nossos << bt;
        if (b.botao == padrao)
            caixa.setDefaultButton(bt);
    }
    // Without Esc: the key is swallowed, and a box closed by its window button (which answers
    // with no click) is shown again until one of its buttons answers it.
    TSemEscape semEsc;
    if (semEscape)
        caixa.installEventFilter(&semEsc);
    QAbstractButton* clicado = nullptr;
    QObject::connect(&caixa, &QMessageBox::buttonClicked, &caixa, [&clicado](QAbstractButton* b) { clicado = b; });
    do {
        clicado = nullptr;
        caixa.exec();
    } while (semEscape && !nossos.contains(clicado));
    const auto apertado = caixa.standardButton(semEscape ? clicado : caixa.clickedButton());
    for (const auto& b : kBotoes)
        if (b.padrao == apertado)
            return b.botao;
    return (botoes & mbCancelar) ? mbCancelar : (botoes & mbNao) ? mbNao : mbOK;
}

bool TDialogosQt::Entrada(const QString& titulo, const QString& rotulo, QString* valor)
{
    bool ok = false;
    const QString r = QInputDialog::getText(m_pai, titulo, rotulo, QLineEdit::Normal, *valor, &ok);
    if (ok)
        *valor = r;
    return ok;
}

QString TDialogosQt::AbrirArquivo(const QString& titulo, const QString& p, const QString& f)
{
    return QFileDialog::getOpenFileName(m_pai, titulo, p, f);
}

QString TDialogosQt::SalvarArquivo(const QString& titulo, const QString& p, const QString& f)
{
    QFileDialog d(m_pai, titulo, p, f);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets the filter's one ("*.xlsx" gives "xlsx"), and
    // the question before overwriting is about that full name.
    static const QRegularExpression extensao(QStringLiteral("\\(\\*\\.([A-Za-z0-9]+)[;) ]"));
    const QRegularExpressionMatch m = extensao.match(f);
    if (m.hasMatch())
        d.setDefaultSuffix(m.captured(1));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QString();
    return d.selectedFiles().first();
}

QString TDialogosQt::EscolherPasta(const QString& titulo, const QString& pasta, const QString& texto)
{
    if (texto.isEmpty())
        return QFileDialog::getExistingDirectory(m_pai, titulo, pasta);
    // The explanation above the folders: the folder dialog embedded below a label.
    QDialog janela(m_pai ? m_pai : QApplication::activeWindow());
    janela.setWindowTitle(titulo);
    QString exibido = texto;
    exibido.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    auto* rotulo = new QLabel(exibido, &janela);
    rotulo->setWordWrap(true);
    auto* arquivos = new QFileDialog(&janela, titulo, pasta);
    arquivos->setWindowFlags(Qt::Widget);
    arquivos->setOption(QFileDialog::DontUseNativeDialog);
    arquivos->setOption(QFileDialog::ShowDirsOnly);
    arquivos->setFileMode(QFileDialog::Directory);
    auto* l = new QVBoxLayout(&janela);
    l->addWidget(rotulo);
    l->addWidget(arquivos);
    QObject::connect(arquivos, &QFileDialog::finished, &janela, &QDialog::done);
    janela.resize(720, 480);
    if (janela.exec() != QDialog::Accepted || arquivos->selectedFiles().isEmpty())
        return QString();
    return arquivos->selectedFiles().first();
}

QString TDialogosQt::SalvarArquivoTipo(const QString& titulo, const QString& p, const QString& f, int* tipo,
                                       const QString& sufixo)
{
    QFileDialog d(m_pai, titulo);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    const QStringList filtros = f.split(QStringLiteral(";;"));
    d.setNameFilters(filtros);
    const int escolhido = tipo ? qBound(1, *tipo, int(filtros.size())) : 1;
    d.selectNameFilter(filtros.value(escolhido - 1));
    d.setDefaultSuffix(sufixo.isEmpty() ? ExtensaoDoFiltro(filtros.value(escolhido - 1)) : sufixo);
    const QFileInfo inicial(p);
    if (inicial.isDir()) {
        d.setDirectory(p);
    } else {
        d.setDirectory(inicial.absolutePath());
        d.selectFile(inicial.fileName());
    }
    // Switching the type puts the type's extension on the proposed name.
    QObject::connect(&d, &QFileDialog::filterSelected, &d, [&d](const QString& filtro) {
        const QString ext = ExtensaoDoFiltro(filtro);
        if (ext.isEmpty())
            return;
        d.setDefaultSuffix(ext);
        const QString atual = d.selectedFiles().value(0);
        const QFileInfo info(atual);
        if (atual.isEmpty() || info.isDir())
            return;
        d.selectFile(info.completeBaseName() + QLatin1Char('.') + ext);
    });
    if (d.exec() != QDialog::Accepted)
        return QString();
    if (tipo)
        *tipo = qMax(1, int(filtros.indexOf(d.selectedNameFilter())) + 1);
    return d.selectedFiles().value(0);
}
