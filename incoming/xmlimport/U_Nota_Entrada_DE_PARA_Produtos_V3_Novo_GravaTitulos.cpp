// The import window's save, second half: the cost lines of the invoice's
// items and its payable titles (new ones and advance titles already in the
// system), written in the save's own transaction once the invoice row exists.
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/xmlimport/U_TituloPagarNotaEntrada.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace zelta {

using Janela = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

namespace {

void executa(const QString& sql, const db::Query::Binds& binds) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.execSql();
}

constexpr const char* kInsereDistribuicaoCusto =
    "INSERT /*PRG #1766*/ INTO ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL, "
    "CODIGO_ALMOXARIFADO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR) VALUES (:ID, :MATERIAL, "
    ":ALMOXARIFADO, :NOTA, :OBJETO_CUSTO, :EMPENHO, :VALOR)";

} // namespace

void Janela::gravaDistribuicaoCusto() {
    db::MemDataset& d = RxMDistribuicaoCusto;
    d.setFiltered(false);
    for (d.first(); !d.eof(); d.next()) {
        auto f = [&d](const char* c) -> db::Field& { return d.fieldByName(c); };
        const QVariant almoxarifado =
            f("CodigoAlmoxarifado").asDecimal() != 0 ? f("CodigoAlmoxarifado").value() : ultimoAlmoxarifado_;
        const QString objeto = f("CodigoObjetoCusto").asString().trimmed();
        executa(QString::fromLatin1(kInsereDistribuicaoCusto),
                {{QStringLiteral("ID"), ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA"))},
                 {QStringLiteral("MATERIAL"), f("ProdutoPara").asString()},
                 {QStringLiteral("ALMOXARIFADO"), almoxarifado},
                 {QStringLiteral("NOTA"), SequenciaNotaGravada},
                 {QStringLiteral("OBJETO_CUSTO"), objeto.isEmpty() ? QVariant() : QVariant(objeto)},
                 {QStringLiteral("EMPENHO"), f("CodigoContaContabil").value()},
                 {QStringLiteral("VALOR"), f("Valor").asDecimal().toVariant()}});
    }
}

void Janela::gravaTitulos() {
    db::MemDataset& t = RxMTitulos;
    if (t.isEmpty()) return;
    if (t.state() != db::State::Browse) t.post();
    // Where the titles are collected: the user's setting for the company, else the company itself.
    QVariant empresaLocal = db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1766*/ CODIGO_EMPRESA_LOCAL FROM ZELTA_FIN.PARAMETRO_LOCAL_COBRANCA "
                       "WHERE USUARIO = TRIM(USER) AND CODIGO_EMPRESA = :EMPRESA"),
        {{QStringLiteral("EMPRESA"), CodigoEmpresa}}, QVariant());
    if (!empresaLocal.isValid() || empresaLocal.isNull()) empresaLocal = CodigoEmpresa;
    // The rows by due date, the earliest first; equal dates keep the grid's order.
    struct Linha {
        int registro;
        QDateTime vencimento;
    };
    QList<Linha> linhas;
    for (int i = 1; i <= t.rowCount(); ++i) {
        t.setRecNo(i);
        linhas << Linha{i, t.fieldByName("DataVencimento").asDateTime()};
    }
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const Linha& a, const Linha& b) { return a.vencimento < b.vencimento; });
    const QDate emissao = edt_Data->date();
    for (int i = 0; i < linhas.size(); ++i) {
        t.setRecNo(linhas[i].registro);
        auto f = [&t](const char* c) -> db::Field& { return t.fieldByName(c); };
        // The title's supplier must be active.
        const QVariant entidade = BuscaValor(QStringLiteral("ZELTA_MAT.FORNECEDOR"), QStringLiteral("ID_ENTIDADE"),
                                             QStringLiteral("CODIGO_FORNECEDOR"), QString(), f("Fornecedor").value());
        if (EntidadeAtiva(entidade.toDouble()) == 0)
            throw Exception(
                QStringLiteral(" - Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
                               "Entidades! "));
        QVariant titulo;
        if (f("Adiantamento").asInteger() == 1) {
            titulo = f("SequencialTitulo").value();
            executa(QStringLiteral("UPDATE /*PRG #1766*/ ZELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                                   "WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO"),
                    {{QStringLiteral("NOTA"), SequenciaNotaGravada}, {QStringLiteral("TITULO"), titulo}});
            const core::Decimal pago = core::Decimal::fromVariant(db::Query::scalar(
                QStringLiteral(
                    "SELECT /*PRG #1766*/ NVL(SUM(V.VALOR_PAGO), 0) FROM ZELTA_MAT.VENCIMENTOS_NOTA V, "
                    "ZELTA_FIN.TITULO_PAGAR T "
                    "WHERE V.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR "
                    "AND T.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL"),
                {{QStringLiteral("NOTA"), SequenciaNotaGravada}}, 0));
            const core::Decimal total = nValotTotalNF;
            if (pago == 0 && total == 0)
                throw Exception(QStringLiteral(
                    "Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!"));
            if (pago.rounded(2) > total.rounded(2))
                throw Exception(QStringLiteral(
                    "Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao "
                    "valor total da nota!"));
        } else {
            const QDateTime vencimento = f("DataVencimento").asDateTime();
            if (!vencimento.isValid())
                throw Exception(QStringLiteral(" - Informe a data de vencimento da parcela ") + QString::number(i + 1) +
                                QStringLiteral(" do título a pagar."));
            titulo = ProximoValorSequence(QStringLiteral("ZELTA_FIN.SQ_TITULO_PAGAR"));
            // The grid shows the value to the cent, and the title takes what it shows.
            const core::Decimal valor = f("Valor").asDecimal().rounded(2, core::Rounding::HalfUp);
            InsereTituloPagarNotaEntrada({titulo, f("Fornecedor").value(), NumeroNota + u'-' + QString::number(i + 1),
                                          CodigoEmpresa, SequenciaNotaGravada, empresaLocal, emissao, vencimento.date(),
                                          valor});
        }
        // An advance title linked here has its cost from this invoice too.
        GeraCustoTituloPagarNotaEntrada(SequenciaNotaGravada, titulo, f("Aprovado").asInteger() == 1);
    }
}

} // namespace zelta
