// Trade-bill layouts of the customer firms.
#include "receivables/U_ImpressaoDuplicata.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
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

constexpr int kLinhasGraniva = 36;
// Condensed print (the form's ESC SI) on a 13.6-inch carriage.
constexpr int kColunasGraniva = 136;
// From line 17 on every text starts under the customer's name.
constexpr int kColunaCliente = 48;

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

QString brancos(int n) { return QString(n, u' '); }

QString data(const QVariant& v) { return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd/MM/yyyy")); }

QString texto(const CampoDuplicata& campo, const char* coluna) { return campo(QString::fromLatin1(coluna)).toString(); }

// Text that starts at a column (from 1).
QString naColuna(int coluna, const QString& t) { return brancos(coluna - 1) + t; }

QString numeroNota(const QVariant& v) {
    return v.isNull() ? QString() : QString::number(qint64(v.toDouble())).rightJustified(6, u'0');
}

} // namespace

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

QStringList LinhasDuplicataGraniva(const CampoDuplicata& campo) {
    QStringList l(kLinhasGraniva);
    const core::Decimal valor = core::Decimal::fromVariant(campo(QStringLiteral("VALOR"))).rounded(2);
    const QString cidade = texto(campo, "DESCRICAO").trimmed();
    const QString uf = texto(campo, "UF");
    const QString endereco = texto(campo, "ENDERECO");
    l[5] = naColuna(91, data(campo(QStringLiteral("DATA_EMISSAO"))));
    l[9] =
        naColuna(39, numeroNota(campo(QStringLiteral("NOTA_SAIDA"))) + brancos(17) +
                         core::formatFloat(QStringLiteral("###,###,##0.00"), valor, core::FormatSettings::brazilian()) +
                         brancos(17) + texto(campo, "NUMERO_TITULO") + brancos(9) +
                         data(campo(QStringLiteral("DATA_VENCIMENTO"))));
    l[16] = naColuna(kColunaCliente, texto(campo, "RAZAO_SOCIAL"));
    l[17] = naColuna(kColunaCliente, endereco);
    l[18] = naColuna(kColunaCliente, cidade + brancos(54) + uf);
    l[19] = naColuna(kColunaCliente, cidade + QStringLiteral(" - ") + uf + brancos(43) + texto(campo, "CEP"));
    l[20] = naColuna(kColunaCliente, endereco);
    l[21] = naColuna(kColunaCliente, texto(campo, "CGC") + brancos(43) + texto(campo, "INSCRICAO_ESTADUAL"));
    const QStringList palavras = ExtensoEmPartes(valor, 90, 3);
    for (int i = 0; i < 3; ++i)
        if (!palavras[i].isEmpty()) l[24 + i] = naColuna(kColunaCliente, palavras[i]);
    return l;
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
    if (q.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não há duplicatas a serem impressas !"), ui::mtInformation, ui::mbOK);
        return;
    }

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
