#include "store/tabelaavaliacoes.h"

#include "common/formatos.h"
#include "store/filtrosql.h"
#include "store/sessao.h"

#include <QSqlError>
#include <QSqlQuery>

TTabelaAvaliacoes::TTabelaAvaliacoes(TSessao* sessao, TCriterios* criterios)
    : TTabela(sessao, DefAvaliacoes()), m_criterios(criterios)
{
    LerSobDemanda();
    LerPorPaginas();
}

bool TTabelaAvaliacoes::ChavesAceitas(QVector<int>* chaves)
{
    if (m_criterios->Vazia())
        return false;
    QString erro;
    RegistrarFuncoesFiltro(m_sessao->Banco(), &erro);
    const TFiltroSql f = MontarFiltroAvaliacoes(*m_criterios);
    for (const QString& removida : f.Removidos) {
        m_criterios->Remover(removida.section(QLatin1Char('='), 0, 0));
        m_removidos << removida;
        emit CriterioRemovido(removida);
    }
    if (f.Onde.isEmpty())
        return false;
    // A filter the file cannot run shows no row rather than every row.
    LerInteiros(m_sessao->Banco(),
                QStringLiteral("SELECT a.Avaliacao FROM %1 a").arg(TabelaQualificada(m_def)) + f.Juncoes + f.Onde
                    + QStringLiteral(" ORDER BY a.Avaliacao"),
                f.Valores, chaves);
    return true;
}

bool TTabelaAvaliacoes::LerConsultas(QString* erro)
{
    // Every lookup table once, into memory: key -> the result fields of its lookups.
    QHash<QString, TConsulta> consultas;
    QHash<QString, QStringList> resultados;  // lookup table -> result fields, in order
    QHash<QString, QString> chaves;          // lookup table -> its key field
    for (const TCampo& c : m_def.Campos) {
        if (c.Armazenado)
            continue;
        QStringList& r = resultados[c.TabelaConsulta];
        if (!r.contains(c.CampoResultado))
            r << c.CampoResultado;
        chaves[c.TabelaConsulta] = c.ChaveConsulta;
    }
    for (auto it = resultados.constBegin(); it != resultados.constEnd(); ++it) {
        QSqlQuery q(m_sessao->Banco());
        q.setForwardOnly(true);
        const QString sql = QStringLiteral("SELECT %1, %2 FROM %3.%4")
                                .arg(chaves.value(it.key()), it.value().join(QStringLiteral(", ")), it.key(), it.key());
        if (!q.exec(sql))
            return Falha(erro, q.lastError().text());
        TConsulta& cons = consultas[it.key()];
        const int n = it.value().size();
        while (q.next()) {
            QVector<QString> v(n);
            for (int i = 0; i < n; ++i)
                v[i] = q.value(i + 1).toString();
            cons.valores.insert(q.value(0).toInt(), v);
        }
    }
    m_consultas = std::move(consultas);
    m_consultasLidas = true;
    m_plano.clear();
    for (int i = 0; i < m_def.Campos.size(); ++i) {
        const TCampo& c = m_def.Campos.at(i);
        if (c.Armazenado)
            continue;
        TPlanoConsulta p;
        p.campo = i;
        p.chave = m_def.IndiceCampo(c.CampoChave);
        p.resultado = resultados.value(c.TabelaConsulta).indexOf(c.CampoResultado);
        const auto it = m_consultas.constFind(c.TabelaConsulta);
        p.consulta = it == m_consultas.constEnd() ? nullptr : &it.value();
        m_plano.append(p);
    }
    return true;
}

QString TTabelaAvaliacoes::ValorConsulta(const TPlanoConsulta& p, const QVariant& chave)
{
    if (!chave.isValid() || !p.consulta)
        return QString();
    const auto linha = p.consulta->valores.constFind(chave.toInt());
    return linha == p.consulta->valores.constEnd() ? QString() : linha->at(p.resultado);
}

QString TTabelaAvaliacoes::TextoConsultaInteiro(const QString& campo) const
{
    return TextoConsultaInteiro(campo, LinhaCorrente());
}

QString TTabelaAvaliacoes::TextoConsultaInteiro(const QString& campo, const QVector<QVariant>& linha) const
{
    const int i = IndiceCampo(campo);
    for (const TPlanoConsulta& p : m_plano) {
        if (p.campo == i && p.chave < linha.size())
            return ValorConsulta(p, linha.at(p.chave));
    }
    return QString();
}

void TTabelaAvaliacoes::Calcular(TLinha& l) const
{
    // The whole stored text: the grid, the filter and the listing show what the exports carry.
    for (const TPlanoConsulta& p : m_plano)
        l[p.campo] = ValorConsulta(p, l.at(p.chave));
}

bool TTabelaAvaliacoes::AtualizarConsultas(QString* erro)
{
    m_consultasLidas = false;
    if (!LinhasLidas())
        return true;  // read with the rows
    if (!LerConsultas(erro))
        return false;
    emit AntesDeMudar();
    for (TLinha& l : m_linhas)
        if (!l.isEmpty())  // a row not read yet gets its lookups when read
            Calcular(l);
    emit DepoisDeMudar();
    AplicarFiltro();
    return true;
}

QStringList TTabelaAvaliacoes::CamposCriterio()
{
    QStringList r;
    const TDefTabela& def = DefAvaliacoes();
    for (const TCampo& c : def.Campos)
        r << def.Objeto + c.Nome;
    return r;
}

QStringList TTabelaAvaliacoes::Filtrar()
{
    m_removidos.clear();
    Sincronizar();  // whoever filters wants the rows: read them now
    AplicarFiltro();
    return m_removidos;
}

namespace {

// Character-code comparison, as the filter's ordering operators use it.
int CompararCodigos(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseSensitive);
}

// A number criterion: equal and the orderings compare the value, "starts with" and "contains"
// the value's text as shown (asked of `exib` only then).
template <typename T, typename Exibir>
bool NumeroAtende(int op, T valor, T alvo, const QString& operando, Exibir exib)
{
    switch (op) {
    case 0:
        return valor == alvo;
    case 1:
        return exib().startsWith(operando);
    case 2:
        return exib().contains(operando);
    case 3:
        return valor >= alvo;
    default:
        return valor <= alvo;
    }
}

}  // namespace

// A text criterion (lookups, texts): 0 equal, 1 starts with, 2 contains, 3 at least, 4 at
// most; case does not count for the first three, whichever side it is typed on (Ç = ç).
bool TextoAtendeCriterio(int op, const QString& valor, const QString& operando)
{
    switch (op) {
    case 0:
        return valor.compare(operando, Qt::CaseInsensitive) == 0;
    case 1:
        return valor.left(operando.size()).compare(operando, Qt::CaseInsensitive) == 0;
    case 2:
        return valor.contains(operando, Qt::CaseInsensitive);
    case 3:
        return CompararCodigos(valor, operando) >= 0;
    default:
        return CompararCodigos(valor, operando) <= 0;
    }
}

// Whether `operando` is one the field can take with operator `op`: whole numbers and decimal
// numbers whatever the operator, dates for equal and the orderings; texts and lookups take
// any. The filter removes a criterion that fails; the command line refuses it.
bool OperandoValidoCriterio(const TCampo& c, int op, const QString& operando)
{
    if (!c.Armazenado)
        return true;
    switch (c.Tipo) {
    case TTipoCampo::Inteiro:
    case TTipoCampo::AutoInc:
    case TTipoCampo::Pequeno: {
        int n = 0;
        return TextoParaInt(operando, &n);
    }
    case TTipoCampo::Numero: {
        double x = 0;
        return TextoParaFloat(operando, &x);
    }
    case TTipoCampo::Data:
        return !(op == 0 || op == 3 || op == 4) || TextoParaData(operando).isValid();
    default:
        return true;
    }
}

QString TTabelaAvaliacoes::ErroCriterio(const QString& nome, const QString& valor)
{
    const TDefTabela& def = DefAvaliacoes();
    const TCampo* campo = nullptr;
    for (const TCampo& c : def.Campos)
        if (nome.compare(def.Objeto + c.Nome, Qt::CaseInsensitive) == 0)
            campo = &c;
    if (!campo)
        return QStringLiteral("campo desconhecido: ") + nome;
    const QChar digito = valor.isEmpty() ? QChar() : valor.at(0);
    if (digito < QLatin1Char('0') || digito > QLatin1Char('4'))
        return QStringLiteral("operador desconhecido (0 a 4) em ") + nome + QLatin1Char('=') + valor;
    const QString operando = valor.mid(1);
    if (OperandoValidoCriterio(*campo, digito.digitValue(), operando))
        return QString();
    return QStringLiteral("operando inválido para ") + campo->Nome + QStringLiteral(": ") + operando;
}

bool TTabelaAvaliacoes::FiltroAvaliacoes(int linha)
{
    if (m_criterios->Vazia())
        return true;
    if (m_revisaoCache != m_criterios->Revisao()) {
        m_entradas.resize(m_def.Campos.size());
        for (int i = 0; i < m_def.Campos.size(); ++i)
            m_entradas[i] = m_criterios->Valor(m_def.Objeto + m_def.Campos.at(i).Nome);
        m_revisaoCache = m_criterios->Revisao();
    }
    const TLinha& l = m_linhas.at(linha);
    bool aceitar = true;
    for (int i = 0; i < m_def.Campos.size(); ++i) {
        if (m_entradas.at(i).isEmpty())
            continue;
        const TCampo& c = m_def.Campos.at(i);
        const QString nome = m_def.Objeto + c.Nome;
        const QString entrada = m_entradas.at(i);
        const QChar digito = entrada.at(0);
        const int op = (digito >= QLatin1Char('0') && digito <= QLatin1Char('9')) ? digito.digitValue() : -1;
        const QString operando = entrada.mid(1);
        const QVariant v = l.at(i);
        auto remover = [&]() {
            const QString removida = nome + QLatin1Char('=') + entrada;
            m_criterios->Remover(nome);
            m_removidos << removida;
            emit CriterioRemovido(removida);
        };
        if (!OperandoValidoCriterio(c, op, operando)) {
            remover();
            continue;
        }
        bool r = true;
        if (!c.Armazenado) {
            // Lookup: the whole result text of the row's key.
            const QString valor = v.toString();
            if (op < 0 || op > 4)
                continue;
            r = TextoAtendeCriterio(op, valor, operando);
        } else if (c.Tipo == TTipoCampo::Inteiro || c.Tipo == TTipoCampo::AutoInc || c.Tipo == TTipoCampo::Pequeno) {
            // Whole numbers (Idade among them) compare as numbers: 17 is not below 9.
            int n = 0;
            TextoParaInt(operando, &n);
            const qlonglong valor = v.toLongLong();
            auto exib = [&]() {
                if (!v.isValid())
                    return QString();
                return FormatarInteiro(valor, c.Formato).trimmed();
            };
            if (op < 0 || op > 4)
                continue;
            r = NumeroAtende(op, valor, qlonglong(n), operando, exib);
        } else if (c.Tipo == TTipoCampo::Numero) {
            double x = 0;
            TextoParaFloat(operando, &x);
            const double valor = v.toDouble();
            auto exib = [&]() {
                if (!v.isValid())
                    return QString();
                return (c.Formato.isEmpty() ? FloatParaTexto(valor) : FormatarMascara(valor, c.Formato)).trimmed();
            };
            if (op < 0 || op > 4)
                continue;
            r = NumeroAtende(op, valor, x, operando, exib);
        } else if (c.Tipo == TTipoCampo::Data) {
            // A date never written counts as the engine's day zero.
            const QDate valor = v.isValid() ? v.toDate() : QDate(1899, 12, 30);
            const QString exib = v.isValid() ? FormatarData(valor) : QString();
            const QDate d = TextoParaData(operando);  // valid for =, >= and <=
            switch (op) {
            case 0:
                r = valor == d;
                break;
            case 1:
                r = exib.trimmed().startsWith(operando);
                break;
            case 2:
                r = exib.contains(operando);
                break;
            case 3:
                r = valor >= d;
                break;
            case 4:
                r = valor <= d;
                break;
            default:
                continue;
            }
        } else {
            // Texts compare as their display text.
            QString exib;
            if (c.Nome == QLatin1String("Sexo"))
                exib = TextoSexo(v);
            else if (v.isValid())
                exib = v.toString();
            if (op < 0 || op > 4)
                continue;
            r = TextoAtendeCriterio(op, exib, operando);
        }
        aceitar = aceitar && r;
    }
    return aceitar;
}
