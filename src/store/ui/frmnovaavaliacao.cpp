/*
 * Dialog that gathers the header of a new assessment: evaluator, athlete, weight, group, season,
 * jump type, remarks and Excel export choices. Lookups and storage go through m_logica; the
 * athlete combos (code, name, nickname) and group combos (code, name) mirror each other by text,
 * with m_sincronizando stopping each change handler from re-entering the others. The event filter
 * checks the weight and an unsaved jump type as the user leaves those fields, and btIniciarClick
 * validates everything before accepting. PreencherCabecalho then copies the choices into a
 * TCabecalhoColeta, while GravarMantidos and CarregarMantidos store and restore them in the
 * parameters section of an ini file when Manter dados is ticked.
 */
#include "store/ui/frmnovaavaliacao.h"

#include "common/cabecalhoavaliacao.h"
#include "common/configuracao.h"
#include "common/dialogos.h"
#include "common/formatos.h"
#include "common/iniarquivo.h"
#include "common/ui/campomaiusculo.h"
#include "common/ui/teclaenter.h"
#include "common/ui/validadordecimal.h"
#include "export/untexcel.h"
#include "store/ui/frmnovoavaliado.h"
#include "store/ui/frmnovogrupo.h"
#include "store/untDM.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QComboBox* Lista(QWidget* pai, bool ordenada, const char* nome)
{
    // Non-editable combo; the order of its entries comes from Encher.
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(false);
    c->setMaxVisibleItems(20);
    Q_UNUSED(ordenada);
    return c;
}

QLineEdit* SoLeitura(QWidget* pai, const char* nome)
{
    // Display-only box: read-only, skipped by Tab and greyed so it reads as computed.
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setStyleSheet(QStringLiteral("QLineEdit { background: #ECECEC; }"));
    return e;
}

// Adds the texts to a list; a sorted list keeps them in case-insensitive order.
void Encher(QComboBox* lista, QStringList textos, bool ordenar)
{
    // stable_sort keeps names that differ only in case in their incoming order.
    if (ordenar)
        std::stable_sort(textos.begin(), textos.end(),
                         [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    lista->clear();
    lista->addItems(textos);
    // addItems on an empty combo makes its first item current; this undoes that, so nothing is
    // chosen until a caller selects it.
    lista->setCurrentIndex(-1);
}
}  // namespace

TfrmNovaAvaliacao::TfrmNovaAvaliacao(TfrmDM& dm, QWidget* pai) : QDialog(pai), m_logica(dm)
{
    setObjectName(QStringLiteral("frmNovaAvaliacao"));
    setWindowTitle(QStringLiteral("Nova Avaliação"));
    setModal(true);
    // Today's date until DefinirAvaliacao sets the assessment's date; ages shown are computed
    // against it.
    m_hoje = QDate::currentDate();
    MontarTela();

    // The lists are filled with their signals blocked, so none of the cross-selection handlers
    // runs until the default group below is chosen.
    VerificarExportacao();
    PreencherAvaliados();
    PreencherGrupos();
    m_logica.LerTiposSalto();
    AtualizarTiposSalto();
    // Group "INDIVIDUAL" (code 0) with the group-code rule, or the group a roster import
    // named, while it is registered.
    SelecionarTexto(cpGrupo, QStringLiteral("0"));
    // A configured group replaces code 0 only when it is positive and listed: 7 with no group 7
    // leaves group 0 selected.
    const int padrao = LerGrupoPadraoNovaAvaliacao(Configuracao());
    if (padrao > 0 && cpGrupo->findText(QString::number(padrao)) >= 0)
        SelecionarTexto(cpGrupo, QString::number(padrao));
    // Run directly as well, so name and seasons follow the group even when the selection above
    // emitted no change.
    cpGrupoChange();
    PreencherModelos();
}

void TfrmNovaAvaliacao::MontarTela()
{
    cpAvaliacao = SoLeitura(this, "cpAvaliacao");
    cpData = SoLeitura(this, "cpData");
    // Upper-case entry limited to 40 characters.
    cpAvaliador = new TCampoMaiusculo(40, this);
    cpAvaliador->setObjectName(QStringLiteral("cpAvaliador"));
    cpAvaliado = Lista(this, false, "cpAvaliado");
    cpNome = Lista(this, true, "cpNome");
    cpApelido = Lista(this, true, "cpApelido");
    cpIdade = SoLeitura(this, "cpIdade");
    cpSexo = SoLeitura(this, "cpSexo");
    cpPeso = new QLineEdit(this);
    cpPeso->setObjectName(QStringLiteral("cpPeso"));
    // The validator limits typing to decimal text; the final check happens when focus leaves the
    // field, in cpPesoExit.
    cpPeso->setValidator(new TValidadorDecimal(cpPeso));
    cpPeso->setMaxLength(8);
    cpGrupo = Lista(this, false, "cpGrupo");
    cpGrupoNome = Lista(this, true, "cpGrupoNome");
    cpTemporada = Lista(this, true, "cpTemporada");
    cpTipoSalto = new QComboBox(this);
    cpTipoSalto->setObjectName(QStringLiteral("cpTipoSalto"));
    // Editable so a new jump type can be typed; NoInsert keeps typed text out of the list until
    // Salvar stores it and the list is refilled.
    cpTipoSalto->setEditable(true);
    cpTipoSalto->setInsertPolicy(QComboBox::NoInsert);
    cpTipoSalto->lineEdit()->setMaxLength(40);
    ForcarMaiusculas(cpTipoSalto->lineEdit());
    // Both buttons start disabled; cpTipoSaltoChange enables at most one of them, depending on
    // whether the text names a stored type.
    btSalvarTipoSalto = new QPushButton(QStringLiteral("Salvar"), this);
    btSalvarTipoSalto->setObjectName(QStringLiteral("btSalvarTipoSalto"));
    btSalvarTipoSalto->setToolTip(QStringLiteral("Salvar Tipo de Salto"));
    btSalvarTipoSalto->setEnabled(false);
    btExcluirTipoSalto = new QPushButton(QStringLiteral("Excluir"), this);
    btExcluirTipoSalto->setObjectName(QStringLiteral("btExcluirTipoSalto"));
    btExcluirTipoSalto->setToolTip(QStringLiteral("Excluir Tipo de Salto"));
    btExcluirTipoSalto->setEnabled(false);
    cpObs = new QPlainTextEdit(this);
    cpObs->setObjectName(QStringLiteral("cpObs"));
    // Tab leaves the remarks box instead of inserting a tab character.
    cpObs->setTabChangesFocus(true);
    cpObs->setFixedHeight(60);
    ForcarMaiusculas(cpObs, 255);
    cpManterDados = new QCheckBox(QStringLiteral("Manter dados"), this);
    cpManterDados->setObjectName(QStringLiteral("cpManterDados"));
    cbLogar = new QCheckBox(QStringLiteral("Exibir Log"), this);
    cbLogar->setObjectName(QStringLiteral("cbLogar"));
    pnExportar = new QGroupBox(QStringLiteral("Excel"), this);
    cpExportarAutoExcel =
        new QCheckBox(QStringLiteral("Exportar automaticamente para Excel após coleta de dados"), pnExportar);
    cpExportarAutoExcel->setObjectName(QStringLiteral("cpExportarAutoExcel"));
    lbPlanilhaModelo = new QLabel(QStringLiteral("Modelo"), pnExportar);
    cpPlanilhaModelo = Lista(pnExportar, false, "cpPlanilhaModelo");
    btNovoAvaliado = new QPushButton(QStringLiteral("+"), this);
    btNovoAvaliado->setObjectName(QStringLiteral("btNovoAvaliado"));
    btNovoAvaliado->setToolTip(QStringLiteral("Novo Avaliado"));
    btNovoGrupo = new QPushButton(QStringLiteral("+"), this);
    btNovoGrupo->setObjectName(QStringLiteral("btNovoGrupo"));
    btNovoGrupo->setToolTip(QStringLiteral("Novo Grupo"));
    for (QPushButton* b : {btNovoAvaliado, btNovoGrupo})
        b->setFixedWidth(28);
    btParametros = new QPushButton(QStringLiteral("&Parâmetros"), this);
    btParametros->setObjectName(QStringLiteral("btParametros"));
    btParametros->setToolTip(QStringLiteral("Parâmetros do Sistema"));
    btIniciar = new QPushButton(QStringLiteral("&Iniciar Avaliação"), this);
    btIniciar->setObjectName(QStringLiteral("btIniciar"));
    btCancelar = new QPushButton(QStringLiteral("C&ancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    // No button takes Enter by default; Enter is handled in eventFilter, where EnterAvanca is
    // given focusNextChild as its action.
    for (QPushButton* b :
         {btSalvarTipoSalto, btExcluirTipoSalto, btNovoAvaliado, btNovoGrupo, btParametros, btIniciar, btCancelar})
        b->setAutoDefault(false);

    auto* g = new QGridLayout;
    int l = 0;
    auto rotulo = [this](const QString& t) { return new QLabel(t, this); };
    g->addWidget(rotulo(QStringLiteral("Avaliação")), l, 0);
    auto* linhaAv = new QHBoxLayout;
    linhaAv->addWidget(cpAvaliacao);
    linhaAv->addWidget(rotulo(QStringLiteral("Data")));
    linhaAv->addWidget(cpData);
    linhaAv->addStretch(1);
    g->addLayout(linhaAv, l++, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Avaliador")), l, 0);
    g->addWidget(cpAvaliador, l++, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Avaliado")), l, 0);
    auto* linhaAval = new QHBoxLayout;
    cpAvaliado->setFixedWidth(80);
    linhaAval->addWidget(cpAvaliado);
    linhaAval->addWidget(cpNome, 1);
    linhaAval->addWidget(btNovoAvaliado);
    g->addLayout(linhaAval, l++, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Apelido")), l, 0);
    auto* linhaApelido = new QHBoxLayout;
    linhaApelido->addWidget(cpApelido, 1);
    linhaApelido->addWidget(rotulo(QStringLiteral("Idade")));
    cpIdade->setFixedWidth(50);
    linhaApelido->addWidget(cpIdade);
    linhaApelido->addWidget(rotulo(QStringLiteral("Sexo")));
    cpSexo->setFixedWidth(100);
    linhaApelido->addWidget(cpSexo);
    g->addLayout(linhaApelido, l++, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Peso (Kg)")), l, 0);
    auto* linhaPeso = new QHBoxLayout;
    cpPeso->setFixedWidth(80);
    linhaPeso->addWidget(cpPeso);
    linhaPeso->addStretch(1);
    g->addLayout(linhaPeso, l++, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Grupo")), l, 0);
    auto* linhaGrupo = new QHBoxLayout;
    cpGrupo->setFixedWidth(80);
    linhaGrupo->addWidget(cpGrupo);
    linhaGrupo->addWidget(cpGrupoNome, 1);
    linhaGrupo->addWidget(btNovoGrupo);
    g->addLayout(linhaGrupo, l++, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Temporada")), l, 0);
    g->addWidget(cpTemporada, l++, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Tipo de Salto")), l, 0);
    auto* linhaTipo = new QHBoxLayout;
    linhaTipo->addWidget(cpTipoSalto, 1);
    linhaTipo->addWidget(btSalvarTipoSalto);
    linhaTipo->addWidget(btExcluirTipoSalto);
    g->addLayout(linhaTipo, l++, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Observações")), l, 0, Qt::AlignTop);
    g->addWidget(cpObs, l++, 1, 1, 3);
    g->setColumnStretch(1, 1);

    auto* caixas = new QHBoxLayout;
    caixas->addWidget(cpManterDados);
    caixas->addWidget(cbLogar);
    caixas->addStretch(1);

    auto* ex = new QGridLayout(pnExportar);
    ex->addWidget(cpExportarAutoExcel, 0, 0, 1, 2);
    ex->addWidget(lbPlanilhaModelo, 1, 0);
    ex->addWidget(cpPlanilhaModelo, 1, 1);
    ex->setColumnStretch(1, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btParametros);
    botoes->addStretch(1);
    botoes->addWidget(btIniciar);
    botoes->addWidget(btCancelar);

    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(g);
    tudo->addLayout(caixas);
    tudo->addWidget(pnExportar);
    tudo->addSpacing(4);
    tudo->addLayout(botoes);
    // Width fixed at 560, height whatever the layout asks for.
    resize(560, sizeHint().height());

    // currentIndexChanged fires for programmatic changes as well as user choices, which is why the
    // fills block signals and the handlers guard with m_sincronizando.
    connect(cpAvaliado, &QComboBox::currentIndexChanged, this, &TfrmNovaAvaliacao::cpAvaliadoChange);
    connect(cpNome, &QComboBox::currentIndexChanged, this, &TfrmNovaAvaliacao::cpNomeChange);
    connect(cpApelido, &QComboBox::currentIndexChanged, this, &TfrmNovaAvaliacao::cpApelidoChange);
    connect(cpGrupo, &QComboBox::currentIndexChanged, this, &TfrmNovaAvaliacao::cpGrupoChange);
    connect(cpGrupoNome, &QComboBox::currentIndexChanged, this, &TfrmNovaAvaliacao::cpGrupoNomeChange);
    // currentTextChanged rather than an index signal: typing a name that is not listed must also
    // update the buttons.
    connect(cpTipoSalto, &QComboBox::currentTextChanged, this, &TfrmNovaAvaliacao::cpTipoSaltoChange);
    connect(btSalvarTipoSalto, &QPushButton::clicked, this, &TfrmNovaAvaliacao::btSalvarTipoSaltoClick);
    connect(btExcluirTipoSalto, &QPushButton::clicked, this, &TfrmNovaAvaliacao::btExcluirTipoSaltoClick);
    connect(btNovoAvaliado, &QPushButton::clicked, this, &TfrmNovaAvaliacao::btNovoAvaliadoClick);
    connect(btNovoGrupo, &QPushButton::clicked, this, &TfrmNovaAvaliacao::btNovoGrupoClick);
    connect(btParametros, &QPushButton::clicked, this, &TfrmNovaAvaliacao::btParametrosClick);
    connect(btIniciar, &QPushButton::clicked, this, &TfrmNovaAvaliacao::btIniciarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);  // Escape as well

    // Focus-out and Enter are watched on these widgets; the jump-type combo's own line edit is
    // included because it holds focus while typing.
    for (QWidget* w :
         std::initializer_list<QWidget*>{cpAvaliador, cpAvaliado, cpNome, cpApelido, cpPeso, cpGrupo, cpGrupoNome,
                                         cpTemporada, cpTipoSalto, cpTipoSalto->lineEdit(), cpPlanilhaModelo})
        w->installEventFilter(this);
}

void TfrmNovaAvaliacao::VerificarExportacao()
{
    QString aviso;
    // Export needs both a true result and an empty warning; the warning becomes the tooltip of
    // every disabled part.
    const bool disponivel = VerificarPlanilhaDisponivel(&aviso) && aviso.isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{cpExportarAutoExcel, lbPlanilhaModelo, cpPlanilhaModelo}) {
        w->setEnabled(disponivel);
        w->setToolTip(disponivel ? QString() : aviso);
    }
    pnExportar->setToolTip(disponivel ? QString() : aviso);
}

void TfrmNovaAvaliacao::PreencherAvaliados()
{
    // Blocked so filling does not run the mirroring handlers against half-filled lists.
    const QSignalBlocker b1(cpAvaliado), b2(cpNome), b3(cpApelido);
    m_logica.LerAvaliados();
    QStringList codigos, nomes, apelidos;
    for (const auto& a : m_logica.Avaliados()) {
        codigos << QString::number(a.Codigo);
        nomes << a.Nome;
        // Athletes without a nickname add no entry, so the nickname list can be shorter than the
        // others.
        if (!a.Apelido.isEmpty())
            apelidos << a.Apelido;
    }
    // Codes stay in reading order while names and nicknames are sorted, so the three lists'
    // indexes do not line up and matching goes by text.
    Encher(cpAvaliado, codigos, false);
    Encher(cpNome, nomes, true);
    Encher(cpApelido, apelidos, true);
}

void TfrmNovaAvaliacao::PreencherGrupos()
{
    const QSignalBlocker b1(cpGrupo), b2(cpGrupoNome);
    m_logica.LerGrupos();
    QStringList codigos, nomes;
    for (const auto& g : m_logica.Grupos()) {
        codigos << QString::number(g.Codigo);
        nomes << g.Nome;
    }
    Encher(cpGrupo, codigos, false);
    Encher(cpGrupoNome, nomes, true);
}

void TfrmNovaAvaliacao::AtualizarTiposSalto()
{
    QStringList nomes;
    for (const auto& t : m_logica.TiposSalto())
        nomes << t.Nome;
    // The chosen type's name is read before the refill, which clears the combo.
    const QString escolhido = m_logica.NomeTipoSalto(m_tipoSalto);
    {
        const QSignalBlocker b(cpTipoSalto);
        Encher(cpTipoSalto, nomes, true);
        // Clears text typed earlier, so an unknown or zero code leaves the box empty.
        cpTipoSalto->setEditText(QString());
        if (!escolhido.isEmpty())
            SelecionarTexto(cpTipoSalto, escolhido);
    }
    // Run outside the blocker, so the buttons and m_tipoSalto follow the refilled list.
    cpTipoSaltoChange();
}

void TfrmNovaAvaliacao::PreencherModelos()
{
    QStringList modelos;
    ListarModelos(modelos, Pastas().PastaModelos);
    // The blank-folder text goes first, so index 0 means no template; it is the default choice.
    modelos.prepend(TextoPastaEmBranco());
    Encher(cpPlanilhaModelo, modelos, false);
    cpPlanilhaModelo->setCurrentIndex(0);
}

void TfrmNovaAvaliacao::SelecionarTexto(QComboBox* lista, const QString& texto)
{
    // Exact case-sensitive match first, then a case-insensitive one: "individual" finds
    // "INDIVIDUAL" only when no exact entry exists. Empty text or no match clears the selection,
    // and for an editable combo its typed text too.
    int i = texto.isEmpty() ? -1 : lista->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0 && !texto.isEmpty())
        i = lista->findText(texto, Qt::MatchFixedString);
    lista->setCurrentIndex(i);
    if (i < 0 && lista->isEditable())
        lista->setEditText(QString());
}

void TfrmNovaAvaliacao::DefinirAvaliacao(int numero, const QDate& data)
{
    // The date also becomes the reference for ages shown from here on.
    m_numero = numero;
    m_hoje = data;
    cpAvaliacao->setText(QString::number(numero));
    cpData->setText(FormatarData(data));
}

// ------------------------------------------------------------------ athlete selection

void TfrmNovaAvaliacao::MostrarAvaliado(const TAvaliadoLista* a, bool sexoPorExtenso)
{
    if (!a)
        return;
    // Age is computed at m_hoje, the assessment's date.
    cpIdade->setText(QString::number(IdadeEmAnos(a->Nascimento, m_hoje)));
    // Only selection by code shows the sex through TextoSexo; selection by name or nickname shows
    // the stored value as it is.
    cpSexo->setText(sexoPorExtenso ? TextoSexo(a->Sexo) : a->Sexo);
}

void TfrmNovaAvaliacao::cpAvaliadoChange()
{
    // Ignored while another handler is mirroring, or when the selection was cleared.
    if (m_sincronizando || cpAvaliado->currentIndex() < 0)
        return;
    // Looked up from the text, since list indexes differ between the combos.
    const TAvaliadoLista* a = m_logica.AvaliadoPorCodigo(cpAvaliado->currentText().toInt());
    if (!a)
        return;
    // Set while the other two combos move, so their handlers return at once instead of bouncing
    // back.
    m_sincronizando = true;
    SelecionarTexto(cpNome, a->Nome);
    // An athlete without a nickname matches nothing there and clears the nickname combo.
    SelecionarTexto(cpApelido, a->Apelido);
    m_sincronizando = false;
    MostrarAvaliado(a, true);
}

void TfrmNovaAvaliacao::cpNomeChange()
{
    if (m_sincronizando || cpNome->currentIndex() < 0)
        return;
    const TAvaliadoLista* a = m_logica.AvaliadoPorNome(cpNome->currentText());
    if (!a)
        return;
    m_sincronizando = true;
    SelecionarTexto(cpAvaliado, QString::number(a->Codigo));
    SelecionarTexto(cpApelido, a->Apelido);
    m_sincronizando = false;
    MostrarAvaliado(a, false);
}

void TfrmNovaAvaliacao::cpApelidoChange()
{
    if (m_sincronizando || cpApelido->currentIndex() < 0)
        return;
    const TAvaliadoLista* a = m_logica.AvaliadoPorApelido(cpApelido->currentText());
    if (!a)
        return;
    m_sincronizando = true;
    SelecionarTexto(cpAvaliado, QString::number(a->Codigo));
    SelecionarTexto(cpNome, a->Nome);
    m_sincronizando = false;
    MostrarAvaliado(a, false);
}

// ------------------------------------------------------------------ group selection

void TfrmNovaAvaliacao::AtualizarTemporadas(bool esvaziar)
{
    const QSignalBlocker b(cpTemporada);
    // m_grupo must already hold the new group; an unknown code or esvaziar leaves the season list
    // empty.
    const TGrupoLista* g = m_logica.GrupoPorCodigo(m_grupo);
    Encher(cpTemporada, (esvaziar || !g) ? QStringList() : m_logica.Temporadas(g->Nome), true);
    if (!esvaziar && g)
        SelecionarTexto(cpTemporada, g->Temporada);
}

void TfrmNovaAvaliacao::cpGrupoChange()
{
    if (m_sincronizando || cpGrupo->currentIndex() < 0)
        return;
    const TGrupoLista* g = m_logica.GrupoPorCodigo(cpGrupo->currentText().toInt());
    if (!g)
        return;
    // Set before AtualizarTemporadas, which reads the group from m_grupo.
    m_grupo = g->Codigo;
    m_sincronizando = true;
    SelecionarTexto(cpGrupoNome, g->Nome);
    m_sincronizando = false;
    AtualizarTemporadas(false);
}

void TfrmNovaAvaliacao::cpGrupoNomeChange()
{
    if (m_sincronizando || cpGrupoNome->currentIndex() < 0)
        return;
    const TGrupoLista* g = m_logica.GrupoPorNome(cpGrupoNome->currentText());
    if (!g)
        return;
    m_grupo = g->Codigo;
    // Choosing INDIVIDUAL by name, in any case, empties the season list; choosing it by code goes
    // through cpGrupoChange and fills it.
    AtualizarTemporadas(g->Nome.compare(QStringLiteral("INDIVIDUAL"), Qt::CaseInsensitive) == 0);
    m_sincronizando = true;
    SelecionarTexto(cpGrupo, QString::number(g->Codigo));
    m_sincronizando = false;
}

// ------------------------------------------------------------------ jump types

void TfrmNovaAvaliacao::cpTipoSaltoChange()
{
    if (m_sincronizando)
        return;
    const QString texto = cpTipoSalto->currentText();
    // Empty text means no type chosen and neither button offered.
    if (texto.isEmpty()) {
        btSalvarTipoSalto->setEnabled(false);
        btExcluirTipoSalto->setEnabled(false);
        m_tipoSalto = 0;
        return;
    }
    // A code of 0 means the name is not stored, so Salvar is offered; a stored name selects its
    // code and offers Excluir. For an unknown name m_tipoSalto keeps its previous value.
    const int codigo = m_logica.TipoSaltoPorNome(texto);
    if (codigo != 0) {
        m_tipoSalto = codigo;
        btExcluirTipoSalto->setEnabled(true);
        btSalvarTipoSalto->setEnabled(false);
    } else {
        btSalvarTipoSalto->setEnabled(true);
        btExcluirTipoSalto->setEnabled(false);
    }
}

void TfrmNovaAvaliacao::btSalvarTipoSaltoClick()
{
    // Trimmed, so " SALTO " is stored as "SALTO"; blank text saves nothing.
    const QString nome = cpTipoSalto->currentText().trimmed();
    if (nome.isEmpty())
        return;
    QString erro;
    // 0 means the save failed, with the reason in erro.
    const int codigo = m_logica.SalvarTipoSalto(nome, &erro);
    if (codigo == 0) {
        MostrarErro(erro);
        return;
    }
    m_tipoSalto = codigo;
    // The refill selects the new type through m_tipoSalto's name.
    AtualizarTiposSalto();
    btSalvarTipoSalto->setEnabled(false);
    // On to the next field: the disabled "Salvar" would hand the focus to "Excluir", where
    // one stray Enter deletes the type just saved.
    cpObs->setFocus(Qt::OtherFocusReason);
}

void TfrmNovaAvaliacao::cpTipoSaltoExit()
{
    const QString texto = cpTipoSalto->currentText().trimmed();
    // Empty or stored text needs no question; m_perguntandoTipo keeps a second prompt from opening
    // while one is on screen.
    if (texto.isEmpty() || m_logica.TipoSaltoPorNome(texto) != 0 || m_perguntandoTipo)
        return;
    m_perguntandoTipo = true;
    const int r = MensagemBox(QStringLiteral("O Tipo de Salto informado ainda não foi salvo!\rDeseja salvá-lo agora?"),
                              QStringLiteral("Orvalis"), TTipoMensagem::Confirmacao, mbSim | mbNao);
    m_perguntandoTipo = false;
    if (r == mbSim)
        btSalvarTipoSaltoClick();
}

void TfrmNovaAvaliacao::btExcluirTipoSaltoClick()
{
    // With no stored types there is nothing to delete: only the typed text and the choice are
    // cleared.
    if (m_logica.TiposSalto().isEmpty()) {
        cpTipoSalto->setEditText(QString());
        btExcluirTipoSalto->setEnabled(false);
        m_tipoSalto = 0;
        return;
    }
    QString erro;
    if (!m_logica.ExcluirTipoSalto(m_tipoSalto, &erro))
        MostrarErro(erro);
    // The list is refilled whether or not the delete succeeded.
    AtualizarTiposSalto();
}

// ------------------------------------------------------------------ weight

void TfrmNovaAvaliacao::cpPesoExit()
{
    const TPesoSaida r = PesoAoSair(cpPeso->text());
    // A valid weight is replaced by the normalised text PesoAoSair returns.
    if (r.valido) {
        cpPeso->setText(r.texto);
        return;
    }
    MensagemBox(QStringLiteral("O Peso informado não é válido!"), QStringLiteral("Atenção"), TTipoMensagem::Erro, mbOK);
    // Deferred until the focus change that triggered this check has completed, so the weight field
    // ends up focused.
    QTimer::singleShot(0, cpPeso, [this] { cpPeso->setFocus(Qt::OtherFocusReason); });
}

// ------------------------------------------------------------------ new athlete / group

// Shows the insert dialog `d` over the row just appended to `t` (or lets `executar` answer it)
// and posts the row on confirmation; a cancelled dialog or a refused post drops the row.
// True when the row was stored.
bool TfrmNovaAvaliacao::GravarNovo(TTabela& t, QDialog& d, const std::function<bool()>& executar)
{
    bool ok;
    // executar replaces showing the dialog; its answer counts as the dialog's result.
    if (executar) {
        ok = executar();
    } else {
        if (Posicionar)
            Posicionar(&d);
        ok = d.exec() == QDialog::Accepted;
    }
    if (!ok) {
        // The appended row is discarded, so the table is left as before the click.
        t.Cancel();
        return false;
    }
    QString erro;
    if (!t.Post(&erro)) {
        t.Cancel();
        MostrarErro(erro);
        return false;
    }
    return true;
}

void TfrmNovaAvaliacao::btNovoAvaliadoClick()
{
    TTabela& t = m_logica.DM().tbAvaliados;
    // The key is taken before Append, written into the new row, and later used to select the new
    // athlete in the lists.
    const int codigo = t.NovaChave();
    t.Append();
    t.DefinirValor(QStringLiteral("Avaliado"), codigo);
    TfrmNovoAvaliado d(t, this);
    d.setWindowTitle(QStringLiteral("Novo Avaliado"));
    d.btConfirmar->setText(QStringLiteral("&Inserir"));
    d.DefinirData(QString());
    d.cpSexo->setCurrentIndex(-1);
    d.CarregarLinha();
    std::function<bool()> executar;
    if (ExecutarNovoAvaliado)
        executar = [&] { return ExecutarNovoAvaliado(d); };
    if (!GravarNovo(t, d, executar))
        return;
    // Lists are reread so the new athlete appears; selecting its code then mirrors name and
    // nickname.
    PreencherAvaliados();
    SelecionarTexto(cpAvaliado, QString::number(codigo));
    // Run directly too, so age and sex are shown even when the index did not change and no signal
    // fired.
    cpAvaliadoChange();
}

void TfrmNovaAvaliacao::btNovoGrupoClick()
{
    TTabela& t = m_logica.DM().tbGrupos;
    // Same sequence as for a new athlete, on the groups table and its key field.
    const int codigo = t.NovaChave();
    t.Append();
    t.DefinirValor(QStringLiteral("Grupo"), codigo);
    TfrmNovoGrupo d(t, this);
    d.setWindowTitle(QStringLiteral("Novo Grupo"));
    d.btConfirmar->setText(QStringLiteral("&Inserir"));
    d.CarregarLinha();
    std::function<bool()> executar;
    if (ExecutarNovoGrupo)
        executar = [&] { return ExecutarNovoGrupo(d); };
    if (!GravarNovo(t, d, executar))
        return;
    PreencherGrupos();
    SelecionarTexto(cpGrupo, QString::number(codigo));
    // Run directly so name and seasons of the new group are filled whatever signal the selection
    // emitted.
    cpGrupoChange();
}

void TfrmNovaAvaliacao::btParametrosClick()
{
    // Nothing happens unless the owner supplied ExecutarParametros.
    if (ExecutarParametros)
        ExecutarParametros();
}

// ------------------------------------------------------------------ confirmation

void TfrmNovaAvaliacao::btIniciarClick()
{
    auto aviso = [](const QString& texto) {
        MensagemBox(texto, QStringLiteral("Orvalis"), TTipoMensagem::Informacao, mbOK);
    };
    // Checks run in the order athlete, weight, group, jump type; the first failure shows its
    // message and, except for the jump type, focuses the field.
    if (cpAvaliado->currentIndex() < 0) {
        aviso(QStringLiteral("O nome do Avaliado deve ser informado..."));
        cpAvaliado->setFocus(Qt::OtherFocusReason);
        return;
    }
    QString curto;
    // PesoConfirmado also gives the short form of the weight, which is written back before
    // accepting.
    if (!PesoConfirmado(cpPeso->text(), nullptr, &curto)) {
        aviso(QStringLiteral("O Peso deve ser informado..."));
        cpPeso->setFocus(Qt::OtherFocusReason);
        return;
    }
    cpPeso->setText(curto);
    // m_grupo is -1 when CarregarMantidos found no stored group.
    if (m_grupo < 0 || cpGrupo->currentIndex() < 0) {
        aviso(QStringLiteral("O nome do Grupo deve ser informado..."));
        cpGrupo->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString tipo = cpTipoSalto->currentText().trimmed();
    // An empty jump type is allowed; only a typed, unsaved name blocks the start.
    if (!tipo.isEmpty() && m_logica.TipoSaltoPorNome(tipo) == 0) {
        aviso(QStringLiteral("O Tipo de Salto informado não está na lista de saltos. Salve para poder utilizá-lo!"));
        return;
    }
    // Fixed at confirmation; PreencherCabecalho reads this value, not the checkbox.
    m_logar = cbLogar->isChecked();
    accept();
}

// ------------------------------------------------------------------ kept entries

void TfrmNovaAvaliacao::CarregarMantidos(const TIniArquivo& ini)
{
    const QString s = SecaoParametros();
    cpManterDados->setChecked(ini.LerLogico(s, QStringLiteral("ManterDados"), false));
    // Without Manter dados only the jump type is cleared; the other fields keep the constructor's
    // defaults.
    if (!cpManterDados->isChecked()) {
        const QSignalBlocker b(cpTipoSalto);
        SelecionarTexto(cpTipoSalto, QString());
        return;
    }
    cpAvaliador->setText(ini.LerTexto(s, QStringLiteral("Avaliador"), QString()));
    // Selecting a listed code runs cpAvaliadoChange through the signal; for a missing code the
    // dependent fields are cleared by hand with their signals blocked.
    SelecionarTexto(cpAvaliado, ini.LerTexto(s, QStringLiteral("Avaliado"), QString()).trimmed());
    if (cpAvaliado->currentIndex() < 0) {
        const QSignalBlocker b1(cpNome), b2(cpApelido);
        cpNome->setCurrentIndex(-1);
        cpApelido->setCurrentIndex(-1);
        cpIdade->clear();
        cpSexo->clear();
    }
    // Called again so a code that was already current still fills name, nickname, age and sex.
    cpAvaliadoChange();
    SelecionarTexto(cpGrupo, ini.LerTexto(s, QStringLiteral("Grupo"), QString()).trimmed());
    if (cpGrupo->currentIndex() < 0) {
        // -1 marks no group, which btIniciarClick refuses.
        m_grupo = -1;
        const QSignalBlocker b1(cpGrupoNome), b2(cpTemporada);
        cpGrupoNome->setCurrentIndex(-1);
        cpTemporada->clear();
    }
    cpGrupoChange();
    cpPeso->setText(ini.LerTexto(s, QStringLiteral("Peso"), QString()));
    {
        const QSignalBlocker b(cpTipoSalto);  // no rule runs
        // m_tipoSalto is not updated here; PreencherCabecalho looks the type up by its text.
        SelecionarTexto(cpTipoSalto, ini.LerTexto(s, QStringLiteral("TipoSalto"), QString()));
    }
    cpObs->setPlainText(ini.LerTexto(s, QStringLiteral("Obs"), QString()));
    cbLogar->setChecked(ini.LerLogico(s, QStringLiteral("Logar"), true));
    cpExportarAutoExcel->setChecked(ini.LerLogico(s, QStringLiteral("ExportarAutoExcel"), false));
    const int modelo = ini.LerInteiro(s, QStringLiteral("PlanilhaModelo"), 0);
    // An out-of-range stored index, say 5 with three templates, leaves no template selected.
    cpPlanilhaModelo->setCurrentIndex(modelo >= 0 && modelo < cpPlanilhaModelo->count() ? modelo : -1);
}

void TfrmNovaAvaliacao::GravarMantidos(TIniArquivo& ini) const
{
    const QString s = SecaoParametros();
    // ManterDados is always written; the other keys only when it is ticked, so unticking leaves
    // the older values in the file.
    const bool manter = cpManterDados->isChecked();
    ini.GravarLogico(s, QStringLiteral("ManterDados"), manter);
    if (!manter)
        return;
    ini.GravarTexto(s, QStringLiteral("Avaliador"), cpAvaliador->text());
    // Codes, not names, are kept for athlete and group; CarregarMantidos finds them again by text.
    ini.GravarTexto(s, QStringLiteral("Avaliado"), cpAvaliado->currentText());
    ini.GravarTexto(s, QStringLiteral("Grupo"), cpGrupo->currentText());
    ini.GravarTexto(s, QStringLiteral("Peso"), cpPeso->text());
    ini.GravarTexto(s, QStringLiteral("TipoSalto"), cpTipoSalto->currentText());
    // One line per value: a remark of several lines keeps its first line, and can never
    // break into the keys that follow it.
    ini.GravarTexto(s, QStringLiteral("Obs"),
                    cpObs->toPlainText().section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r')));
    ini.GravarLogico(s, QStringLiteral("Logar"), cbLogar->isChecked());
    ini.GravarLogico(s, QStringLiteral("ExportarAutoExcel"), cpExportarAutoExcel->isChecked());
    // Stored as a position, so if the template folder changes in between, whatever template is now
    // at that position is chosen.
    ini.GravarInteiro(s, QStringLiteral("PlanilhaModelo"), cpPlanilhaModelo->currentIndex());
}

void TfrmNovaAvaliacao::PreencherCabecalho(TCabecalhoColeta* cab) const
{
    cab->Avaliacao = m_numero;
    cab->Data = m_hoje;
    cab->Avaliador = cpAvaliador->text();
    // Athlete as its code; an empty selection gives 0.
    cab->Avaliado = cpAvaliado->currentText().toInt();
    cab->Idade = cpIdade->text().toInt();
    // Only the first letter of the sex box is kept, whether it shows the stored value or the
    // TextoSexo form.
    cab->Sexo = cpSexo->text().left(1);
    // Unparsable weight text gives 0.
    cab->Peso = TextoParaFloatDef(cpPeso->text(), 0);
    // Resolved by name at this point, so an empty or unsaved type gives the lookup's 0.
    cab->TipoSalto = m_logica.TipoSaltoPorNome(cpTipoSalto->currentText().trimmed());
    cab->Obs = cpObs->toPlainText();
    cab->ExportarAutoExcel = cpExportarAutoExcel->isChecked();
    cab->PlanilhaModelo = cpPlanilhaModelo->currentText();
    cab->PlanilhaModeloIndice = cpPlanilhaModelo->currentIndex();
    cab->Grupo = m_grupo;
    cab->Logar = m_logar;
}

// ------------------------------------------------------------------ keys and focus

bool TfrmNovaAvaliacao::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::FocusOut) {
        auto* f = static_cast<QFocusEvent*>(ev);
        // Focus lost to a window switch or a popup, such as a combo's own list, does not trigger
        // the checks. Leaving the jump type for the combo itself, its line edit, Salvar or
        // Cancelar asks nothing; any other destination prompts to save an unknown name.
        if (f->reason() != Qt::ActiveWindowFocusReason && f->reason() != Qt::PopupFocusReason) {
            // "Cancelar" cancels whatever the weight holds: it is not checked on the way out.
            if (obj == cpPeso && QApplication::focusWidget() != btCancelar)
                cpPesoExit();
            else if ((obj == cpTipoSalto || obj == cpTipoSalto->lineEdit())
                     && !cpTipoSalto->isAncestorOf(QApplication::focusWidget())
                     && QApplication::focusWidget() != cpTipoSalto && QApplication::focusWidget() != btSalvarTipoSalto
                     && QApplication::focusWidget() != btCancelar)
                cpTipoSaltoExit();
        }
    }
    // Every filtered event then goes through EnterAvanca; when it returns true the event stops
    // here.
    if (EnterAvanca(this, ev, [this] { focusNextChild(); }))
        return true;
    return QDialog::eventFilter(obj, ev);
}

void TfrmNovaAvaliacao::showEvent(QShowEvent* ev)
{
    QDialog::showEvent(ev);
    // On every show typing starts at the evaluator field.
    cpAvaliador->setFocus(Qt::OtherFocusReason);
}
