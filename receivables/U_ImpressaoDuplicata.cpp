// Trade-bill layouts of the customer firms.
#include "receivables/U_ImpressaoDuplicata.h"
#include "receivables/U_ImpressaoDuplicata_p.h"

#include "frame/U_ZELTA.h"
#include "layouts/FormularioTexto.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/TextEncoding.h"
#include "platform/db/Transaction.h"
#include "platform/print/Extenso.h"
#include "platform/ui/Dialogs.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QScopeGuard>

namespace zelta::duplicatas {

namespace {

const char* const kSelecaoChave =
    "and nf.sequencial_nota_saida in ( SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = %1) ";
const char* const kOrdemNota = "order by nf.nota_saida";

const char* const kSqlMarcaImpressa = R"(UPDATE /*PRG#4501*/ ZELTA_FIN.TITULO_RECEBER
   SET SITUACAO_DUPLICATA = 'I'
 WHERE SEQUENCIAL_TITULO_RECEBER = :p_sequencial_titulo_receber
   AND SITUACAO_DUPLICATA = 'G')";

// Ribandra's own bills: the titles of collection species "CA" of the invoices
// under key 0 (the original due date when the configuration prints it), and
// one bill per instalment of the order's payment condition for an invoice
// without titles.
const char* const kSqlDuplicataRibandra = R"(SELECT /*PRG#4501*/ * FROM (
SELECT NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA, TR.SEQUENCIAL_TITULO_RECEBER, TR.NUMERO_TITULO, TR.DATA_EMISSAO,
       DECODE(CZ.IMPRESSAO_VENCIMENTO_FAT, 'O', NVL(TR.DATA_VENCIMENTO_ORIGINAL, TR.DATA_VENCIMENTO),
              TR.DATA_VENCIMENTO) DATA_VENCIMENTO,
       TR.VALOR, C.RAZAO_SOCIAL, TRIM(C.ENDERECO || ' ' || C.NUMERO) ENDERECO, C.BAIRRO, C.CEP,
       NVL(C.CGC, C.CNPJ) CGC, C.INSCRICAO_ESTADUAL, NVL(CI.DESCRICAO, C.CIDADE) DESCRICAO, NVL(CI.UF, C.UF) UF
  FROM ZELTA_MAT.NOTA_SAIDA NF, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_FIN.TITULO_RECEBER TR,
       ZELTA_FIN.ESPECIE_COBRANCA EC, ZELTA_FIN.CLIENTE C, ZELTA_FIN.CIDADE CI, ZELTA.CONFIG_ZELTA CZ
 WHERE R.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
   AND TR.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
   AND EC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA
   AND EC.TIPO = 'CA'
   AND C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE
   AND CI.NOME(+) = C.CIDADE
   AND CI.UF(+) = C.UF
UNION ALL
SELECT NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA, NULL, TO_CHAR(NF.NOTA_SAIDA), NF.DATA_EMISSAO,
       NF.DATA_EMISSAO + NVL(PC.QUANTIDADE_DIAS, 0), NF.VALOR_TOTAL, C.RAZAO_SOCIAL,
       TRIM(C.ENDERECO || ' ' || C.NUMERO), C.BAIRRO, C.CEP, NVL(C.CGC, C.CNPJ), C.INSCRICAO_ESTADUAL,
       NVL(CI.DESCRICAO, C.CIDADE), NVL(CI.UF, C.UF)
  FROM ZELTA_MAT.NOTA_SAIDA NF, ZELTA_VEN.PEDIDO P, ZELTA_VEN.PARCELA_CONDICAO PC, ZELTA_FIN.CLIENTE C,
       ZELTA_FIN.CIDADE CI
 WHERE P.SEQUENCIAL_PEDIDO(+) = NF.SEQUENCIAL_PEDIDO
   AND PC.SEQUENCIAL_CONDICAO_PAGAMENTO(+) = P.SEQUENCIAL_CONDICAO_PAGAMENTO
   AND C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE
   AND CI.NOME(+) = C.CIDADE
   AND CI.UF(+) = C.UF
   AND NOT EXISTS (SELECT 1 FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER X
                    WHERE X.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA)
) DUPLICATAS
where sequencial_nota_saida in ( SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0)
order by nota_saida, numero_titulo)";

constexpr int kLinhasGraniva = 36;
// Condensed print (the form's ESC SI) on a 13.6-inch carriage.
constexpr int kColunasGraniva = 136;
// From line 17 on every text starts under the customer's name.
constexpr int kColunaCliente = 48;

QString brancos(int n) { return QString(n, u' '); }

QString data(const QVariant& v) { return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd/MM/yyyy")); }

QString texto(const CampoDuplicata& campo, const char* coluna) { return campo(QString::fromLatin1(coluna)).toString(); }

// Text that starts at a column (from 1).
QString naColuna(int coluna, const QString& t) { return brancos(coluna - 1) + t; }

QString numeroNota(const QVariant& v) {
    return v.isNull() ? QString() : QString::number(qint64(v.toDouble())).rightJustified(6, u'0');
}

} // namespace

bool SemDuplicatas(const db::Query& q) {
    if (q.active() && !q.isEmpty()) return false;
    ui::Dialogs::messageDlg(QStringLiteral("Não há duplicatas a serem impressas !"), ui::mtInformation, ui::mbOK);
    return true;
}

void MarcaImpressas(const QVariantList& titulos) {
    db::Query marca(DataBaseName());
    marca.sql().setText(QString::fromLatin1(kSqlMarcaImpressa));
    db::Transaction t(marca.database());
    for (const QVariant& titulo : titulos) {
        marca.paramByName(QStringLiteral("p_sequencial_titulo_receber")).setValue(titulo);
        marca.execSql();
    }
    t.commit();
}

QStringList ExtensoEmPartes(double valor, int largura, int partes) {
    return ExtensoEmPartes(core::Decimal::fromDouble(valor), largura, partes);
}

QStringList ExtensoEmPartes(const core::Decimal& valor, int largura, int partes) {
    print::TExtenso extenso;
    extenso.setValue(valor);
    const QString palavras = extenso.Text().toUpper();
    QStringList r;
    for (int i = 0; i < partes; ++i)
        r << palavras.mid(i * largura, largura);
    return r;
}

namespace {

// Where a text-file member puts each text of its bill (lines and columns from
// 1). From the customer's line on every text starts at the customer's column;
// the address, the city line and the "city - UF" line follow it.
struct MapaDuplicataTexto {
    int linhaEmissao, colunaEmissao;
    int linhaNumero, colunaNumero, brancosVencimento;
    int linhaCliente, colunaCliente;
    int larguraEndereco;     // above 0: the address padded or cut to it, 10 blanks and the district
    int larguraCidade;       // above 0: the city padded or cut to it; else the trimmed city
    int brancosUf;           // between the city and its UF
    int brancosCep;          // between the UF and the CEP on the city line; below 0: no CEP there
    int brancosCepCidadeUf;  // after "city - UF"; below 0: no CEP there
    int linhaEnderecoDeNovo; // 0: none
    int linhaDocumento, brancosInscricao;
    int linhaExtenso;
};

constexpr MapaDuplicataTexto kMapaGraniva{6, 91, 10, 39, 9, 17, kColunaCliente, 0, 0, 54, -1, 43, 21, 22, 43, 25};
constexpr MapaDuplicataTexto kMapaOmbrel{8, 91, 11, 39, 9, 16, 48, 0, 0, 11, 8, -1, 0, 20, 43, 22};
constexpr MapaDuplicataTexto kMapaRibandra{7, 99, 11, 36, 13, 16, 40, 66, 62, 3, 8, -1, 0, 20, 44, 22};

QString ajusta(const QString& t, int largura) { return t.left(largura).leftJustified(largura, u' '); }

QStringList LinhasDuplicataTexto(const MapaDuplicataTexto& m, const CampoDuplicata& campo) {
    QStringList l(kLinhasGraniva);
    const core::Decimal valor = core::Decimal::fromVariant(campo(QStringLiteral("VALOR"))).rounded(2);
    const QString cidade = texto(campo, "DESCRICAO").trimmed();
    const QString uf = texto(campo, "UF");
    const QString cep = texto(campo, "CEP");
    const QString endereco = texto(campo, "ENDERECO");
    const int c = m.colunaCliente;
    l[m.linhaEmissao - 1] = naColuna(m.colunaEmissao, data(campo(QStringLiteral("DATA_EMISSAO"))));
    l[m.linhaNumero - 1] =
        naColuna(m.colunaNumero,
                 numeroNota(campo(QStringLiteral("NOTA_SAIDA"))) + brancos(17) +
                     core::formatFloat(QStringLiteral("###,###,##0.00"), valor, core::FormatSettings::brazilian()) +
                     brancos(17) + texto(campo, "NUMERO_TITULO") + brancos(m.brancosVencimento) +
                     data(campo(QStringLiteral("DATA_VENCIMENTO"))));
    l[m.linhaCliente - 1] = naColuna(c, texto(campo, "RAZAO_SOCIAL"));
    l[m.linhaCliente] =
        naColuna(c, m.larguraEndereco > 0 ? ajusta(endereco, m.larguraEndereco) + brancos(10) + texto(campo, "BAIRRO")
                                          : endereco);
    QString linhaCidade = (m.larguraCidade > 0 ? ajusta(cidade, m.larguraCidade) : cidade) + brancos(m.brancosUf) + uf;
    if (m.brancosCep >= 0) linhaCidade += brancos(m.brancosCep) + cep;
    l[m.linhaCliente + 1] = naColuna(c, linhaCidade);
    QString cidadeUf = cidade + QStringLiteral(" - ") + uf;
    if (m.brancosCepCidadeUf >= 0) cidadeUf += brancos(m.brancosCepCidadeUf) + cep;
    l[m.linhaCliente + 2] = naColuna(c, cidadeUf);
    if (m.linhaEnderecoDeNovo > 0) l[m.linhaEnderecoDeNovo - 1] = naColuna(c, endereco);
    l[m.linhaDocumento - 1] =
        naColuna(c, texto(campo, "CGC") + brancos(m.brancosInscricao) + texto(campo, "INSCRICAO_ESTADUAL"));
    const QStringList palavras = ExtensoEmPartes(valor, 90, 3);
    for (int i = 0; i < 3; ++i)
        if (!palavras[i].isEmpty()) l[m.linhaExtenso - 1 + i] = naColuna(c, palavras[i]);
    return l;
}

// The text file of the bills: condensed print (ESC SI) on each bill's first
// line, 36 lines a bill, and condensed print off (ESC DC2) after the last.
QByteArray ArquivoDuplicatas(const QList<QStringList>& contas) {
    QString t;
    for (QStringList linhas : contas) {
        linhas[0] = QStringLiteral("\x1b\x0f");
        for (const QString& linha : linhas) t += linha + QStringLiteral("\r\n");
    }
    t += QStringLiteral("\x1b\x12\r\n");
    return core::toWindows1252(t);
}

// The bills of the caller's trade-bill query for the invoices under key 0,
// in number order; a load with merchant orders whose invoices have no titles
// falls back on one bill per instalment.
void AbreDuplicatasChave0(layouts::NotaParaImprimir& janela) {
    db::Query& q = janela.Q_Impressao_Duplicata;
    auto abre = [&] {
        q.close();
        q.sql().setText(janela.sql_impressao_duplicata);
        q.sql().add(QString::fromLatin1(kSelecaoChave).arg(0));
        q.sql().add(QString::fromLatin1(kOrdemNota));
        q.open();
    };
    abre();
    if (!q.isEmpty() || !janela.Q_Nota_Fiscal.active() || janela.Q_Nota_Fiscal.isEmpty()) return;
    db::Query& m = janela.Q_VerificaMarchant;
    m.close();
    m.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), janela.Q_Nota_Fiscal.fieldByName("SEQUENCIAL_ROMANEIO").value()}});
    if (m.isEmpty() || m.fields().front()->asFloat() <= 0) return;
    janela.sql_impressao_duplicata = janela.Q_DuplicataSemTitulo.sql().text();
    abre();
}

// Writes the bills of `q`'s rows and sends them to the local printer; the
// titles still "generated" are marked printed once sent, when `marca`. No
// rows: the clerk is told and nothing is sent.
void ImprimeDuplicatasTexto(db::Query& q, const MapaDuplicataTexto& mapa, bool marca, const QString& titulo) {
    // A file of control codes alone would still reach the printer.
    if (SemDuplicatas(q)) return;
    const CampoDuplicata campo = [&](const QString& coluna) {
        const db::Field* f = q.findField(coluna);
        return f ? f->value() : QVariant();
    };
    QList<QStringList> contas;
    QVariantList titulos;
    for (q.first(); !q.eof(); q.next()) {
        contas << LinhasDuplicataTexto(mapa, campo);
        if (marca) titulos << campo(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
    }
    layouts::EnviaFormularioTexto(ArquivoDuplicatas(contas), QStringLiteral("LPT1"), titulo, QStringLiteral("dup-"));
    if (marca) MarcaImpressas(titulos);
}

} // namespace

QStringList LinhasDuplicataGraniva(const CampoDuplicata& campo) { return LinhasDuplicataTexto(kMapaGraniva, campo); }
QStringList LinhasDuplicataOmbrel(const CampoDuplicata& campo) { return LinhasDuplicataTexto(kMapaOmbrel, campo); }
QStringList LinhasDuplicataRibandra(const CampoDuplicata& campo) { return LinhasDuplicataTexto(kMapaRibandra, campo); }

void ImprimirDuplicataOmbrel(layouts::NotaParaImprimir** forma) {
    if (!forma || !*forma) throw Exception(QStringLiteral("Janela de notas faturadas não informada."));
    layouts::NotaParaImprimir& janela = **forma;
    AbreDuplicatasChave0(janela);
    ImprimeDuplicatasTexto(janela.Q_Impressao_Duplicata, kMapaOmbrel, true, QStringLiteral("Duplicatas Ombrel"));
}

void ImprimirDuplicataRibandra(layouts::NotaParaImprimir** forma) {
    if (!forma || !*forma) throw Exception(QStringLiteral("Janela de notas faturadas não informada."));
    db::Query& q = (*forma)->Q_Impressao_Duplicata;
    q.close();
    q.sql().setText(QString::fromUtf8(kSqlDuplicataRibandra));
    q.open();
    ImprimeDuplicatasTexto(q, kMapaRibandra, false, QStringLiteral("Duplicatas Ribandra"));
}

void ImprimirDuplicataGraniva(layouts::NotaParaImprimir** forma) {
    if (!forma || !*forma)
        throw Exception(QStringLiteral("Janela de notas faturadas não informada."));
    layouts::NotaParaImprimir& janela = **forma;
    ImprimirDuplicataGraniva(janela.Q_Impressao_Duplicata, janela.RDPrintDup, janela.sql_impressao_duplicata, 0);
}

void ImprimirDuplicataGraniva(db::Query& q, print::RDprint& impressora, const QString& sqlBase, int chave) {
    q.close();
    q.sql().setText(sqlBase);
    q.sql().add(QString::fromLatin1(kSelecaoChave).arg(chave));
    q.sql().add(QString::fromLatin1(kOrdemNota));
    q.open();
    if (SemDuplicatas(q)) return;

    impressora.TamanhoQteLinhas = kLinhasGraniva;
    impressora.TamanhoQteColunas = kColunasGraniva;
    impressora.FonteTamanhoPadrao = print::S17cpp;
    impressora.Titulo = QStringLiteral("Duplicatas");
    impressora.Abrir();
    // A job left by a refusal or an error is thrown away unprinted.
    auto descarta = qScopeGuard([&] { impressora.Descartar(); });
    if (!impressora.Setup())
        return;

    const CampoDuplicata campo = [&](const QString& coluna) { return q.fieldByName(coluna).value(); };
    QVariantList titulos;
    for (q.first(); !q.eof(); q.next()) {
        if (!titulos.isEmpty())
            impressora.Novapagina();
        const QStringList linhas = LinhasDuplicataGraniva(campo);
        for (int i = 0; i < linhas.size(); ++i) {
            const qsizetype inicio = linhas[i].indexOf(QRegularExpression(QStringLiteral("\\S")));
            if (inicio >= 0)
                impressora.Imp(i + 1, int(inicio) + 1, linhas[i].mid(inicio));
        }
        titulos << q.fieldByName("SEQUENCIAL_TITULO_RECEBER").value();
    }
    // Bills still "generated" become "printed" once they reached the printer,
    // also when the clerk prints them from the preview.
    impressora.OnImpresso = [&titulos] { MarcaImpressas(titulos); };
    const auto solta = qScopeGuard([&] { impressora.OnImpresso = nullptr; });
    descarta.dismiss();
    impressora.Fechar();
}

} // namespace zelta::duplicatas
