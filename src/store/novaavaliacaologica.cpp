/*
 * Implements the new-evaluation rules outside the window. Age and weight rules are free functions
 * on text and dates. TNovaAvaliacaoLogica keeps copies of the athlete, group and jump-type tables,
 * read by moving each table's position over every row. All lookups search those copies linearly,
 * so they see only what the last Ler* call read. Saving or deleting a jump type goes through the
 * table and then rereads its list.
 */
#include "store/novaavaliacaologica.h"

#include "common/formatos.h"
#include "store/untDM.h"

#include <cmath>

// Example: 3652 days / 365.6 = 9.989, written as "9.99"; 99 × 365.6 / 100 / 30.47 = 11.88, which
// rounds to 12 months, so the age is 10. A fraction of 95 gives 11.40, which rounds to 11, so the
// age stays 9.
int IdadeEmAnos(const QDate& nascimento, const QDate& hoje)
{
    // A birth date after the evaluation's day (typed before the register refused it) is no age.
    if (!nascimento.isValid() || !hoje.isValid() || nascimento > hoje)
        return 0;
    const double anos = static_cast<double>(nascimento.daysTo(hoje)) / 365.6;
    // QString::number always uses '.', so the split below finds the decimal point. Writing two
    // decimals rounds the fraction rather than truncating it.
    const QString t = QString::number(anos, 'f', 2);  // exactly two decimals
    const int ponto = t.indexOf(QLatin1Char('.'));
    const int inteiro = t.left(ponto).toInt();
    const int fracao = t.mid(ponto + 1, 2).toInt();
    const double meses = std::nearbyint(fracao * 365.6 / 100.0 / 30.47);  // halves to even
    return inteiro + (meses == 12.0 ? 1 : 0);
}

// The default of -1 makes unreadable text fall into the same invalid case as a negative number.
TPesoSaida PesoAoSair(const QString& texto)
{
    TPesoSaida r;
    if (texto.trimmed().isEmpty()) {
        r.texto = QStringLiteral("0,0");
        return r;
    }
    const double v = TextoParaFloatDef(texto, -1);
    if (v < 0) {
        r.valido = false;
        return r;
    }
    r.texto = Formatar("%6.1f", v).trimmed();
    return r;
}

// !(v > 0) also refuses zero and NaN. The outputs are written only on success.
bool PesoConfirmado(const QString& texto, double* peso, QString* curto)
{
    double v = 0;
    if (!TextoParaFloat(texto, &v) || !(v > 0))
        return false;
    if (peso)
        *peso = v;
    if (curto)
        *curto = FloatParaTexto(v);
    return true;
}

// Each Ler* method refreshes its table first and leaves the table's position at its last row. A
// missing birth date stays an invalid QDate, for which IdadeEmAnos gives 0.
void TNovaAvaliacaoLogica::LerAvaliados()
{
    m_avaliados.clear();
    TTabela& t = m_dm.tbAvaliados;
    t.Refresh();
    for (int i = 0; i < t.RecordCount(); ++i) {
        t.MoveTo(i);
        TAvaliadoLista a;
        a.Codigo = t.Inteiro(QStringLiteral("Avaliado"));
        a.Nome = t.Texto(QStringLiteral("NomeAval"));
        a.Apelido = t.Texto(QStringLiteral("Apelido"));
        a.Nascimento = t.Data(QStringLiteral("Nascimento"));
        a.Sexo = t.Texto(QStringLiteral("Sexo"));
        m_avaliados.append(a);
    }
}

void TNovaAvaliacaoLogica::LerGrupos()
{
    m_grupos.clear();
    TTabela& t = m_dm.tbGrupos;
    t.Refresh();
    for (int i = 0; i < t.RecordCount(); ++i) {
        t.MoveTo(i);
        TGrupoLista g;
        g.Codigo = t.Inteiro(QStringLiteral("Grupo"));
        g.Nome = t.Texto(QStringLiteral("Nome"));
        g.Temporada = t.Texto(QStringLiteral("Temporada"));
        m_grupos.append(g);
    }
}

void TNovaAvaliacaoLogica::LerTiposSalto()
{
    m_tipos.clear();
    TTabela& t = m_dm.tbTipoSalto;
    t.Refresh();
    for (int i = 0; i < t.RecordCount(); ++i) {
        t.MoveTo(i);
        m_tipos.append({t.Inteiro(QStringLiteral("TipoSalto")), t.Texto(QStringLiteral("Nome"))});
    }
}

// The returned pointers point into the list and are valid only until the next LerAvaliados.
const TAvaliadoLista* TNovaAvaliacaoLogica::AvaliadoPorCodigo(int codigo) const
{
    for (const auto& a : m_avaliados)
        if (a.Codigo == codigo)
            return &a;
    return nullptr;
}

const TAvaliadoLista* TNovaAvaliacaoLogica::AvaliadoPorNome(const QString& nome) const
{
    // An empty name matches nothing, so an empty box never selects an athlete who has no name.
    if (nome.isEmpty())
        return nullptr;
    for (const auto& a : m_avaliados)
        if (a.Nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

const TAvaliadoLista* TNovaAvaliacaoLogica::AvaliadoPorApelido(const QString& apelido) const
{
    if (apelido.isEmpty())
        return nullptr;
    for (const auto& a : m_avaliados)
        if (a.Apelido.compare(apelido, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

const TGrupoLista* TNovaAvaliacaoLogica::GrupoPorCodigo(int codigo) const
{
    for (const auto& g : m_grupos)
        if (g.Codigo == codigo)
            return &g;
    return nullptr;
}

const TGrupoLista* TNovaAvaliacaoLogica::GrupoPorNome(const QString& nome) const
{
    if (nome.isEmpty())
        return nullptr;
    for (const auto& g : m_grupos)
        if (g.Nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &g;
    return nullptr;
}

QStringList TNovaAvaliacaoLogica::Temporadas(const QString& nomeGrupo) const
{
    // Unlike GrupoPorNome, an empty name is not refused: it collects the seasons of groups whose
    // name is empty.
    QStringList r;
    for (const auto& g : m_grupos)
        if (g.Nome.compare(nomeGrupo, Qt::CaseInsensitive) == 0)
            r << g.Temporada;
    return r;
}

int TNovaAvaliacaoLogica::TipoSaltoPorNome(const QString& nome) const
{
    // 0 stands for "none", both for an empty name and for a name that does not match.
    if (nome.isEmpty())
        return 0;
    for (const auto& t : m_tipos)
        if (t.Nome.compare(nome, Qt::CaseInsensitive) == 0)
            return t.Codigo;
    return 0;
}

QString TNovaAvaliacaoLogica::NomeTipoSalto(int codigo) const
{
    for (const auto& t : m_tipos)
        if (t.Codigo == codigo)
            return t.Nome;
    return QString();
}

// The new code is read from the current row right after Post, before LerTiposSalto moves the
// table's position. On failure, Cancel drops the appended row.
int TNovaAvaliacaoLogica::SalvarTipoSalto(const QString& nome, QString* erro)
{
    TTabela& t = m_dm.tbTipoSalto;
    t.Append();
    t.DefinirValor(QStringLiteral("Nome"), nome);
    if (!t.Post(erro)) {
        t.Cancel();
        return 0;
    }
    const int codigo = t.Inteiro(QStringLiteral("TipoSalto"));
    LerTiposSalto();
    return codigo;
}

// A code that is not found counts as success. The list is reread even when the delete fails.
bool TNovaAvaliacaoLogica::ExcluirTipoSalto(int codigo, QString* erro)
{
    TTabela& t = m_dm.tbTipoSalto;
    if (!t.FindKey({codigo}))
        return true;
    const bool ok = t.Delete(erro);
    LerTiposSalto();
    return ok;
}
