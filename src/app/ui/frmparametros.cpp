/*
 * Builds the parameters dialog: integer boxes with fixed ranges, two height text boxes, radio
 * groups for system, jump start and power calculation, and a warnings check box. On opening it
 * loads the stored values from the configuration file. On Confirmar it gathers the values,
 * validates them, writes the normalized heights back into their boxes, saves and accepts. Toggled
 * handlers copy the radio choices into the m_ fields. An event filter on the editable controls
 * makes Enter move focus forward and normalizes a height box when focus leaves it.
 */
#include "app/ui/frmparametros.h"

#include "app/ui/caixainteiro.h"
#include "common/configuracao.h"
#include "common/dialogos.h"
#include "common/ui/estilo.h"
#include "common/ui/teclaenter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Height entry box: right-aligned, at most 10 characters, 90 pixels wide, and every user edit is
// passed through DigitarAltura.
QLineEdit* CaixaAltura(QWidget* pai)
{
    auto* c = new QLineEdit(pai);
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c->setMaxLength(10);
    c->setFixedWidth(90);
    // textEdited fires only on user edits, not on setText, so replacing the text here does not
    // call this handler again.
    QObject::connect(c, &QLineEdit::textEdited, c, [c](const QString& t) {
        const QString novo = DigitarAltura(t);
        if (novo != t) {
            // setText moves the cursor to the end, so the position is taken first and put back
            // afterwards to let the user keep typing in place.
            const int pos = c->cursorPosition();
            c->setText(novo);
            c->setCursorPosition(pos);
        }
    });
    return c;
}
}  // namespace

TfrmParametros::TfrmParametros(QWidget* pai) : QDialog(pai)
{
    setWindowTitle(QStringLiteral("Parâmetros"));
    setWindowIcon(IconeAcao(QStringLiteral("parametros")));

    auto* gbParametros = new QGroupBox(QStringLiteral("Parâmetros"), this);
    // Each box gets its bounds from the matching kFaixa constant; TCaixaInteiro brings an
    // out-of-range value to the nearest of them.
    cpDuracao = new TCaixaInteiro(kFaixaDuracao.minimo, kFaixaDuracao.maximo, gbParametros);
    cpNumSaltos = new TCaixaInteiro(kFaixaNumSaltos.minimo, kFaixaNumSaltos.maximo, gbParametros);
    cpIntervalo = new TCaixaInteiro(kFaixaIntervalo.minimo, kFaixaIntervalo.maximo, gbParametros);
    cpAltMin = CaixaAltura(gbParametros);
    cpAltMax = CaixaAltura(gbParametros);
    cpExibirAvisos = new QCheckBox(QStringLiteral("Exibir Avisos de Erros de Altura máxima/mínima"), gbParametros);
    for (auto* c : {cpDuracao, cpNumSaltos, cpIntervalo})
        c->setFixedWidth(90);
    auto* grade = new QGridLayout(gbParametros);
    // One grid row per entry, in this order: the label goes in column 0 and its control,
    // right-aligned, in column 1.
    const struct {
        const char* rotulo;
        QWidget* caixa;
    } linhas[] = {
        {"Duração do Teste (seg.)", cpDuracao},
        {"Número de Saltos", cpNumSaltos},
        {"Tempo de Intervalo entre Saltos (seg.)", cpIntervalo},
        {"Altura mínima válida (cm)", cpAltMin},
        {"Altura máxima válida (cm)", cpAltMax},
    };
    int l = 0;
    for (const auto& ln : linhas) {
        // The labels contain accented letters, so the C strings are decoded as UTF-8; setBuddy
        // ties each label to its control.
        auto* r = new QLabel(QString::fromUtf8(ln.rotulo), gbParametros);
        r->setBuddy(ln.caixa);
        grade->addWidget(r, l, 0);
        grade->addWidget(ln.caixa, l, 1, Qt::AlignRight);
        ++l;
    }
    // After the five rows l is 5, so the check box takes the sixth row and spans both columns.
    grade->addWidget(cpExibirAvisos, l, 0, 1, 2);

    auto* gbRegressivo = new QGroupBox(QStringLiteral("Tempo Regressivo"), this);
    cpTempoRegressivo = new TCaixaInteiro(kFaixaTempoRegressivo.minimo, kFaixaTempoRegressivo.maximo, gbRegressivo);
    cpTempoRegressivo->setFixedWidth(90);
    auto* lr = new QHBoxLayout(gbRegressivo);
    lr->addWidget(new QLabel(QStringLiteral("Tempo Regressivo para Início do Teste em segundos"), gbRegressivo), 1);
    lr->addWidget(cpTempoRegressivo);

    auto* gbSistema = new QGroupBox(QStringLiteral("Sistema"), this);
    cpSistemaTapete = new QRadioButton(QStringLiteral("Tapete"), gbSistema);
    cpSistemaOptico = new QRadioButton(QStringLiteral("Optico"), gbSistema);
    auto* ls = new QVBoxLayout(gbSistema);
    ls->addWidget(cpSistemaTapete);
    ls->addWidget(cpSistemaOptico);

    auto* gbInicio = new QGroupBox(QStringLiteral("Início dos Saltos"), this);
    cpIniSobre = new QRadioButton(QStringLiteral("Iniciar sobre o Tapete"), gbInicio);
    cpIniFora = new QRadioButton(QStringLiteral("Iniciar fora do Tapete"), gbInicio);
    auto* li = new QVBoxLayout(gbInicio);
    li->addWidget(cpIniSobre);
    li->addWidget(cpIniFora);

    auto* gbCalculo = new QGroupBox(QStringLiteral("Cálculo de  Potência"), this);
    cpCalculoPotenciaAltura = new QRadioButton(QStringLiteral("Altura (Potência de Pico)"), gbCalculo);
    cpCalculoPotenciaTempo =
        new QRadioButton(QStringLiteral("Tempo de Contato (Potência Média do Impulso)"), gbCalculo);
    // The time-based power choice is neither shown nor enabled, so only the height-based choice
    // can be picked from the dialog.
    cpCalculoPotenciaTempo->setVisible(false);
    cpCalculoPotenciaTempo->setEnabled(false);
    auto* lc = new QVBoxLayout(gbCalculo);
    lc->addWidget(cpCalculoPotenciaAltura);
    lc->addWidget(cpCalculoPotenciaTempo);

    // Buttons in the same group box are auto-exclusive. When one turns on, the one turning off
    // also emits toggled with false, and each handler ignores that call.
    connect(cpSistemaTapete, &QRadioButton::toggled, this, [this](bool m) {
        if (m)
            m_sistema = 0;
    });
    connect(cpSistemaOptico, &QRadioButton::toggled, this, [this](bool m) {
        if (m)
            m_sistema = 1;
    });
    connect(cpIniSobre, &QRadioButton::toggled, this, [this](bool m) {
        if (m)
            m_inicio = 0;
    });
    connect(cpIniFora, &QRadioButton::toggled, this, [this](bool m) {
        if (m)
            m_inicio = 1;
    });
    connect(cpCalculoPotenciaAltura, &QRadioButton::toggled, this, [this](bool m) {
        if (m)
            m_calculo = 0;
    });
    connect(cpCalculoPotenciaTempo, &QRadioButton::toggled, this, [this](bool m) {
        if (m)
            m_calculo = 1;
    });

    btConfirmar = new QPushButton(IconeAcao(QStringLiteral("confirmar")), QStringLiteral("&Confirmar"), this);
    btCancelar = new QPushButton(IconeAcao(QStringLiteral("cancelar")), QStringLiteral("C&ancelar"), this);
    // Neither button is default or auto-default, so Enter does not press Confirmar; the event
    // filter uses Enter to move focus instead.
    btConfirmar->setDefault(false);
    btConfirmar->setAutoDefault(false);
    btCancelar->setAutoDefault(false);
    connect(btConfirmar, &QPushButton::clicked, this, &TfrmParametros::btConfirmarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* escolhas = new QHBoxLayout;
    escolhas->addWidget(gbSistema);
    escolhas->addWidget(gbInicio);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btConfirmar);
    botoes->addWidget(btCancelar);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(gbParametros);
    principal->addWidget(gbRegressivo);
    principal->addLayout(escolhas);
    principal->addWidget(gbCalculo);
    principal->addSpacing(6);
    principal->addLayout(botoes);
    // The size is fixed at the layout's natural height and at least 440 pixels wide, so the dialog
    // cannot be resized.
    setFixedSize(sizeHint().expandedTo(QSize(440, 0)));

    // The filter (Enter and focus-out handling) goes on each listed control;
    // cpCalculoPotenciaTempo is not among them.
    for (QWidget* w : std::initializer_list<QWidget*>{cpDuracao, cpNumSaltos, cpIntervalo, cpAltMin, cpAltMax,
                                                      cpExibirAvisos, cpTempoRegressivo, cpSistemaTapete,
                                                      cpSistemaOptico, cpIniSobre, cpIniFora, cpCalculoPotenciaAltura})
        w->installEventFilter(this);

    // Loading comes after the toggled connections, so the handlers also see the setChecked calls
    // made while loading.
    Carregar(LerParametros(Configuracao()));
}

// Fills the controls from v. The power choice is set to height (m_calculo 0) whatever
// v.CalculoPotencia holds.
void TfrmParametros::Carregar(const TValoresParametros& v)
{
    cpDuracao->setValue(v.Duracao);
    cpNumSaltos->setValue(v.NumSaltos);
    cpIntervalo->setValue(v.Intervalo);
    cpAltMin->setText(v.AlturaMin);
    cpAltMax->setText(v.AlturaMax);
    cpTempoRegressivo->setValue(v.TempoRegressivo);
    (v.Sistema ? cpSistemaOptico : cpSistemaTapete)->setChecked(true);
    // m_sistema is also set directly, because setChecked on a button that is already checked emits
    // no toggled signal; the same holds for m_inicio below.
    m_sistema = v.Sistema;
    (v.InicioSalto ? cpIniFora : cpIniSobre)->setChecked(true);
    m_inicio = v.InicioSalto;
    cpCalculoPotenciaAltura->setChecked(true);
    m_calculo = 0;
    cpExibirAvisos->setChecked(v.ExibirAvisos);
}

// Reads every control into a fresh TValoresParametros; the radio choices come from the m_ fields,
// not from the buttons.
TValoresParametros TfrmParametros::Valores() const
{
    TValoresParametros v;
    // interpretText() brings a box still being typed in to its range first.
    for (auto* c : {cpDuracao, cpNumSaltos, cpIntervalo, cpTempoRegressivo})
        c->interpretText();
    v.Duracao = cpDuracao->value();
    v.NumSaltos = cpNumSaltos->value();
    v.Intervalo = cpIntervalo->value();
    v.TempoRegressivo = cpTempoRegressivo->value();
    v.AlturaMin = cpAltMin->text();
    v.AlturaMax = cpAltMax->text();
    v.Sistema = m_sistema;
    v.InicioSalto = m_inicio;
    v.CalculoPotencia = m_calculo;
    v.ExibirAvisos = cpExibirAvisos->isChecked();
    return v;
}

// ValidarParametros gets v by pointer and can change it in place; nothing is saved unless it
// reports Ok.
void TfrmParametros::btConfirmarClick()
{
    TValoresParametros v = Valores();
    const TErroParametros erro = ValidarParametros(&v);
    if (!erro.Ok()) {
        // An error on Duracao or NumSaltos puts focus in that box; an error on any other field
        // puts it in the minimum height box.
        QWidget* foco = erro.campo == TCampoParametro::Duracao     ? static_cast<QWidget*>(cpDuracao)
                        : erro.campo == TCampoParametro::NumSaltos ? static_cast<QWidget*>(cpNumSaltos)
                                                                   : static_cast<QWidget*>(cpAltMin);
        foco->setFocus();
        MostrarErro(erro.mensagem);
        return;
    }
    // The heights shown afterwards are the ones ValidarParametros left in v, which can differ from
    // what was typed.
    cpAltMin->setText(v.AlturaMin);
    cpAltMax->setText(v.AlturaMax);
    TIniArquivo ini = Configuracao();
    // The values are written into the ini object returned by Configuracao before the dialog is
    // accepted.
    GravarParametros(ini, v);
    accept();
}

bool TfrmParametros::eventFilter(QObject* obj, QEvent* ev)
{
    // Enter is checked first: when EnterAvanca takes the event, focus moves to the next child and
    // the event stops here.
    if (EnterAvanca(this, ev, [this] { focusNextChild(); }))
        return true;
    if (ev->type() == QEvent::FocusOut) {
        const auto motivo = static_cast<QFocusEvent*>(ev)->reason();
        // Losing focus because the window was deactivated or a popup (a context menu, say) opened
        // does not count as leaving, so the text stays as typed.
        const bool saiu = motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
        if (saiu && (obj == cpAltMin || obj == cpAltMax)) {
            auto* c = static_cast<QLineEdit*>(obj);
            // Only the two height boxes are normalized on leaving; the integer boxes already keep
            // their values in range themselves.
            c->setText(NormalizarAltura(c->text()));
        }
    }
    // Every other event goes on to the base filter, which leaves it for the target widget.
    return QDialog::eventFilter(obj, ev);
}
