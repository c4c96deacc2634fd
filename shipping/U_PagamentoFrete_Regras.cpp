/*
 * Decides whether a freight payment, its components, its instalments and toll vouchers may be
 * saved or closed, and deletes a payment with its sub-rows. The checks return the message to show,
 * or an empty text when nothing is wrong, and stop at the first failure, so their order decides
 * what the clerk reads. Most field checks work only on the values passed in, while the due-date
 * and closing checks query the stored rows. Pending edits must therefore be stored before
 * VerificaFechamentoPagamento is called. Deletion reports a conflict by exception instead of by
 * text.
 */
#include "shipping/U_PagamentoFrete_Regras.h"

#include "frame/U_ZELTA.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace zelta {

namespace {

// Null, empty and blanks alike count as not filled in.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
// "No text at all": a value of blanks is text.
bool semTexto(const QVariant& v) { return v.isNull() || v.toString().isEmpty(); }

QString texto(const char* t) { return QString::fromUtf8(t); }

// The stored amounts of one column of the payment's rows, summed exactly.
core::Decimal soma(const QString& sql, double pagamento, int* linhas = nullptr) {
    // The SQL passed in must have an :ID bind and the amount as its first column. Rows are added
    // one by one as decimals, so no binary rounding enters the sum.
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    q.paramByName(QStringLiteral("ID")).setAsFloat(pagamento);
    q.open();
    core::Decimal total;
    int n = 0;
    for (q.first(); !q.eof(); q.next(), ++n) total += core::Decimal::fromVariant(q.fields().at(0)->value());
    // The row count lets a caller tell no rows from rows that add up to 0.
    if (linhas) *linhas = n;
    return total;
}

// The limit itself is included, in both directions: 100.00 against 99.99 passes, 100.00 against
// 99.98 does not.
bool dentroDeUmCentavo(const core::Decimal& a, const core::Decimal& b) {
    return (a - b).abs() <= core::Decimal::fromUnits(1, 2);
}

void executa(const QString& sql, double pagamento) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    q.paramByName(QStringLiteral("ID")).setAsFloat(pagamento);
    q.execSql();
}

} // namespace

QString ValidaPagamentoFrete(const PagamentoFrete& p, const std::function<bool(const QString&)>& cnpjValido) {
    if (p.responsavel.isNull()) return texto("É necessário informar o Responsável Pagamento. Por favor, verifique!");
    if (p.tipoPagamento.isNull()) return texto("É necessário informar o Tipo do Pagamento. Por favor, verifique!");
    if (p.valorTotalFrete.isNull()) return texto("É necessário informar o Valor Total do Frete. Por favor, verifique!");
    // The checks down to the CNPJ's validity settle where the money goes. Bank and agency without
    // a CNPJ pass, and so does a valid CNPJ with a PIX key as long as bank and agency are not both
    // filled. A bank code alone, with neither CNPJ nor PIX key, gets past the first two checks and
    // is refused for its missing agency.
    const bool semBanco = vazio(p.codigoBanco), semAgencia = vazio(p.agencia), semCnpj = vazio(p.cnpjEpef);
    if (semBanco && semAgencia && p.cnpjEpef.isNull())
        return texto("É necessário informar o CNPJ da IPEF. Por favor, verifique!");
    if (!semBanco && !semAgencia && !semCnpj)
        return texto("Atenção! O Campo \"CNPJ da IPEF\" só deverá ser informado quando os campo \"Banco\" e \"Agencia\" não "
                     "forem informados. ");
    if (semTexto(p.chavePix)) {
        if (p.codigoBanco.isNull() && semCnpj)
            return texto("É obrigatório informar o Código do Banco. Por favor, verifique!");
        if (semTexto(p.agencia) && semCnpj) return texto("É obrigatório informar a Agência. Por favor, verifique!");
    }
    if (!semCnpj && vazio(p.chavePix))
        return texto("Atenção! Quando o campo \"CNPJ da IPEF\" for informado é necessário informar o campo \"Chave PIX\".");
    // The callback is reached only with a CNPJ filled in, and must then hold a callable function.
    if (!semCnpj && !cnpjValido(p.cnpjEpef.toString())) return texto("CNPJ Inválido. Por favor, verifique!");
    if (p.valorContrato.isNull()) return texto("É necessário informar o Valor Contrato. Por favor, verifique!");
    // The null test above has to come first, so that a missing value gets its own message and not
    // the one for zero.
    if (core::Decimal::fromVariant(p.valorContrato) <= 0)
        return texto("É necessário que o Valor Contrato seja Maior que Zero. Por favor, verifique!");
    return {};
}

QString ValidaComponentePagamento(const QVariant& tipo, const QVariant& valor, const QVariant& descricao) {
    if (tipo.isNull()) return texto("É necessário informar o Tipo do Componente. Por favor, verifique!");
    if (valor.isNull()) return texto("É necessário informar o Valor do Componente. Por favor, verifique!");
    // The type is compared as a number after trimming, so " 99 " also counts; text that is not a
    // number converts to 0 and needs no description.
    if (tipo.toString().trimmed().toInt() == 99 && vazio(descricao))
        return texto("É necessário informar a Descrição. Por favor, verifique!");
    return {};
}

QString ValidaParcelaPagamento(double pagamento, double parcela, const QVariant& vencimento, const QVariant& valor,
                               bool vencimentoMudou) {
    if (vencimento.isNull()) return texto("É necessário informar a Data de Vencimento. Por favor, verifique!");
    if (valor.isNull()) return texto("É necessário informar o Valor Parcela. Por favor, verifique!");
    if (core::Decimal::fromVariant(valor) <= 0) return texto("O Valor Parcela deve ser maior que Zero. Por favor, verifique!");
    // An unchanged date is not compared again, and without a positive payment id no stored
    // instalments are looked up.
    if (vencimentoMudou && pagamento > 0) {
        db::Query q(DataBaseName());
        // The instalment's own row is left out, or its stored date would block moving it to an
        // earlier day. With others due on the 10th and the 20th, the 15th is refused because the
        // 20th is later, while the 20th passes. TRUNC drops the time of day from both sides.
        q.sql().setText(QStringLiteral(
            "SELECT COUNT(*) QTDE FROM ZELTA_FIS.ROMANEIO_PAGAMENTO_PRAZO "
            " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID AND ID_ROMANEIO_PAGAMENTO_PRAZO <> :PARCELA "
            "   AND TRUNC(DATA_VENCIMENTO) > TRUNC(:VENCIMENTO)"));
        q.paramByName(QStringLiteral("ID")).setAsFloat(pagamento);
        q.paramByName(QStringLiteral("PARCELA")).setAsFloat(parcela);
        q.paramByName(QStringLiteral("VENCIMENTO")).setValue(vencimento);
        q.open();
        if (q.fieldByName("QTDE").asInteger() > 0)
            return texto("A Data de Vencimento da Parcela precisa ser Maior que o Vencimento Anterior. Por favor, verifique!");
    }
    return {};
}

QString ValidaValePedagio(const QVariant& fornecedor, const QVariant& comprovante, const QVariant& responsavel,
                          const QVariant& valor) {
    // The value only has to be present; the three texts must also hold more than blanks.
    if (vazio(fornecedor) || vazio(comprovante) || vazio(responsavel) || valor.isNull())
        return texto("Todos os campos são de preenchimento obrigatório");
    return {};
}

QString VerificaFechamentoPagamento(double pagamento, int tipoPagamento, const core::Decimal& contrato,
                                    const core::Decimal& adiantamento) {
    // Components are checked for every payment type, and a payment with none sums to 0.
    const core::Decimal componentes =
        soma(QStringLiteral("SELECT NVL(VALOR_COMPONENTE, 0) FROM ZELTA_FIS.ROM_COMPONENTES_PAG_FRETE "
                            " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID"),
             pagamento);
    if (!dentroDeUmCentavo(componentes, contrato))
        return texto("O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por favor, verifique!");
    // Only type 1 is paid by instalments; for the others the components settle the matter.
    if (tipoPagamento != 1) return {};
    int parcelas = 0;
    const core::Decimal prazo = soma(QStringLiteral("SELECT NVL(VALOR_PARCELA, 0) FROM ZELTA_FIS.ROMANEIO_PAGAMENTO_PRAZO "
                                                    " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID"),
                                     pagamento, &parcelas);
    // Checked before the sum, since an advance equal to the contract would otherwise let a payment
    // with no instalments pass.
    if (parcelas == 0)
        return texto("Quando o Tipo Pagamento for a Prazo é Necessário ter Pelo Menos uma Parcela. Por favor, verifique!");
    // With a contract of 1000.00 and an advance of 300.00, instalments of 350.00 and 349.99 reach
    // 999.99 and pass.
    if (!dentroDeUmCentavo(prazo + adiantamento, contrato))
        return texto("Quando o Tipo Pagamento for a Prazo é Necessário que a Somatória do Valor Parcelas mais o Adiantamento "
                     "ser igual ao Valor do Contrato. Por favor, verifique!");
    return {};
}

void ExcluiPagamentoFrete(double pagamento, const core::Decimal& contratoLido, const core::Decimal& adiantamentoLido) {
    db::Query q(DataBaseName());
    db::Transaction transacao(q.database());
    // Sub-rows go first because they refer to the payment by its id. They are deleted before the
    // payment's values are compared, so only the transaction brings them back when that comparison
    // fails.
    executa(QStringLiteral("DELETE FROM ZELTA_FIS.ROM_COMPONENTES_PAG_FRETE WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID"), pagamento);
    executa(QStringLiteral("DELETE FROM ZELTA_FIS.ROMANEIO_PAGAMENTO_PRAZO WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID"), pagamento);
    // Null amounts are compared as 0, so the caller must pass 0 for a contract or advance it read
    // as null.
    q.sql().setText(QStringLiteral("DELETE FROM ZELTA_FIS.ROMANEIO_PAGAMENTO_FRETE WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID "
                                   "AND NVL(VALOR_CONTRATO, 0) = :CONTRATO_LIDO AND NVL(VALOR_ADIANTAMENTO, 0) = :ADIANTAMENTO_LIDO"));
    q.paramByName(QStringLiteral("ID")).setAsFloat(pagamento);
    q.paramByName(QStringLiteral("CONTRATO_LIDO")).setAsDecimal(contratoLido);
    q.paramByName(QStringLiteral("ADIANTAMENTO_LIDO")).setAsDecimal(adiantamentoLido);
    q.execSql();
    // Has to run before the commit: a payment that was not deleted must end the method while the
    // sub-rows can still be restored.
    db::requireWritten(q,
                       QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.ROMANEIO_PAGAMENTO_FRETE WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID"),
                       {{QStringLiteral("ID"), pagamento}});
    transacao.commit();
}

} // namespace zelta
