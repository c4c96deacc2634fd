// The order-entry window's discounts page: which of the three header
// discounts the clerk may type, which are imposed by a discount condition,
// their upper bounds, and the promotional rate of a SUFRAMA customer.
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "platform/ui/DataControls.h"

#include <QGridLayout>

namespace zelta {

namespace {

const char* const kSqlDescontos[] = {
    "SELECT /*PRG#270*/ R.DESCONTO_PROMOCIONAL, R.DESCONTO_CONCEDIDO, R.DESCONTO_ESPECIAL,",
    "       C.PERMITIR_DESCONTO_ESPECIAL CLIENTE_PERMITE_ESPECIAL,",
    "       ZELTA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_PROMOCIONAL(:CODIGO_EMPRESA, :CODIGO_REPRESENTANTE, "
    ":CODIGO_CLIENTE,"
    " :ESPECIE_COBRANCA, :CONDICAO_PAGAMENTO) VALOR_DESCONTO_PROMOCIONAL,",
    "       ZELTA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_PROMOCIONAL_ATE(:CODIGO_EMPRESA, :CODIGO_REPRESENTANTE, "
    ":CODIGO_CLIENTE,"
    " :ESPECIE_COBRANCA, :CONDICAO_PAGAMENTO) DESCONTO_PROMOCIONAL_ATE,",
    "       ZELTA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_ESPECIAL(:CODIGO_EMPRESA, :CODIGO_REPRESENTANTE, :CODIGO_CLIENTE,"
    " :ESPECIE_COBRANCA, :CONDICAO_PAGAMENTO) VALOR_DESCONTO_ESPECIAL,",
    "       ZELTA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_ESPECIAL_ATE(:CODIGO_EMPRESA, :CODIGO_REPRESENTANTE, "
    ":CODIGO_CLIENTE,"
    " :ESPECIE_COBRANCA, :CONDICAO_PAGAMENTO) DESCONTO_ESPECIAL_ATE,",
    "       ZELTA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_FINANCEIRO(:CODIGO_EMPRESA, :CODIGO_REPRESENTANTE, "
    ":CODIGO_CLIENTE,"
    " :ESPECIE_COBRANCA, :CONDICAO_PAGAMENTO) DESCONTO_FINANCEIRO,",
    "       ZELTA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_FINANCEIRO_ATE(:CODIGO_EMPRESA, :CODIGO_REPRESENTANTE, "
    ":CODIGO_CLIENTE,"
    " :ESPECIE_COBRANCA, :CONDICAO_PAGAMENTO) DESCONTO_FINANCEIRO_ATE,",
    "       C.SUFRAMA, C.DATA_VALIDADE_SUFRAMA,",
    "       (SELECT MAX(I.DESCONTO_SUFRAMA) FROM ZELTA_VEN.ITEM_GRUPO_ICMS I",
    "         WHERE I.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO",
    "           AND I.DESTINO = E.CODIGO_REGIAO_UF) ALIQUOTA_SUFRAMA",
    "  FROM ZELTA_VEN.REPRESENTANTE R, ZELTA_MAT.ESTADO E, ZELTA_FIN.CLIENTE C",
    " WHERE R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE",
    "   AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE",
    "   AND C.UF = E.UF",
};

// The discount conditions that match the order, its own first (rede 0), then
// those its head office extends to the network (rede 1); most specific first.
const char* const kSqlCondicaoDesconto = R"(SELECT /*DB# 1325*/ X.* FROM (
SELECT 0 REDE,
       CASE WHEN NVL(D.DESCONTO_FINANCEIRO, 0) > 0 THEN D.DESCONTO_FINANCEIRO ELSE D.DESCONTO_INSTRUCAO END
           CONDICAO_DESCONTO_VALOR,
       CASE WHEN NVL(D.DESCONTO_FINANCEIRO, 0) > 0 THEN D.DESCONTO_FINANCEIRO_ACRESCIDO
            ELSE D.DESCONTO_INSTRUCAO_ACRESCIDO END CONDICAO_DESCONTO_ACRESCER,
       D.CODIGO_EMPRESA, D.CODIGO_CLIENTE, D.CODIGO_REPRESENTANTE, D.SEQUENCIAL_ESPECIE_COBRANCA,
       D.SEQUENCIAL_CONDICAO_PAGAMENTO
  FROM ZELTA_VEN.CONDICAO_DESCONTO D
 WHERE (D.CODIGO_EMPRESA IS NULL OR D.CODIGO_EMPRESA = :P_CODIGO_EMPRESA)
   AND (D.CODIGO_CLIENTE IS NULL OR D.CODIGO_CLIENTE = :P_CODIGO_CLIENTE)
   AND (D.CODIGO_REPRESENTANTE IS NULL OR D.CODIGO_REPRESENTANTE = :P_CODIGO_REPRESENTANTE)
   AND (D.SEQUENCIAL_ESPECIE_COBRANCA IS NULL OR D.SEQUENCIAL_ESPECIE_COBRANCA = :P_SEQ_ESPECIE_COBRANCA)
   AND (D.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL OR D.SEQUENCIAL_CONDICAO_PAGAMENTO = :P_SEQ_CONDICAO_PAGAMENTO)
   AND (D.ID_SECAO_COMERCIAL IS NULL OR NVL(:P_ID_SECAO_COMERCIAL, 0) = 0 OR D.ID_SECAO_COMERCIAL = :P_ID_SECAO_COMERCIAL)
UNION ALL
SELECT 1 REDE,
       CASE WHEN NVL(D.DESCONTO_FINANCEIRO, 0) > 0 THEN D.DESCONTO_FINANCEIRO ELSE D.DESCONTO_INSTRUCAO END,
       CASE WHEN NVL(D.DESCONTO_FINANCEIRO, 0) > 0 THEN D.DESCONTO_FINANCEIRO_ACRESCIDO
            ELSE D.DESCONTO_INSTRUCAO_ACRESCIDO END,
       D.CODIGO_EMPRESA, D.CODIGO_CLIENTE, D.CODIGO_REPRESENTANTE, D.SEQUENCIAL_ESPECIE_COBRANCA,
       D.SEQUENCIAL_CONDICAO_PAGAMENTO
  FROM ZELTA_VEN.CONDICAO_DESCONTO D, ZELTA_FIN.CLIENTE M, ZELTA_FIN.CLIENTE C
 WHERE NVL(D.INCLUIR_REDE, 0) = 1
   AND M.CODIGO_CLIENTE = D.CODIGO_CLIENTE
   AND C.CODIGO_CLIENTE = :P_CODIGO_CLIENTE
   AND C.CGC_MATRIZ = M.CGC
   AND (D.CODIGO_EMPRESA IS NULL OR D.CODIGO_EMPRESA = :P_CODIGO_EMPRESA)
   AND (D.CODIGO_REPRESENTANTE IS NULL OR D.CODIGO_REPRESENTANTE = :P_CODIGO_REPRESENTANTE)
   AND (D.SEQUENCIAL_ESPECIE_COBRANCA IS NULL OR D.SEQUENCIAL_ESPECIE_COBRANCA = :P_SEQ_ESPECIE_COBRANCA)
   AND (D.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL OR D.SEQUENCIAL_CONDICAO_PAGAMENTO = :P_SEQ_CONDICAO_PAGAMENTO)
   AND (D.ID_SECAO_COMERCIAL IS NULL OR NVL(:P_ID_SECAO_COMERCIAL, 0) = 0 OR D.ID_SECAO_COMERCIAL = :P_ID_SECAO_COMERCIAL)
) X
 ORDER BY X.REDE, NVL(X.CODIGO_EMPRESA, -1) DESC, NVL(X.CODIGO_CLIENTE, -1) DESC, NVL(X.CODIGO_REPRESENTANTE, -1) DESC,
          NVL(X.SEQUENCIAL_ESPECIE_COBRANCA, -1) DESC, NVL(X.SEQUENCIAL_CONDICAO_PAGAMENTO, -1) DESC)";

} // namespace

void TF_DigitacaoPedidoDetalhe::montaDescontos(QGridLayout* grade) {
    db::DataSource* pedido = FontePedido();
    auto linha = [&](int l, const char* rotulo, const char* nomeRotulo, const char* nomeEdicao, const char* campo,
                     const char* nomeSinal, QLabel*& r, ui::DBEdit*& e, QLabel*& sinal) {
        r = new QLabel(QString::fromUtf8(rotulo), TabSheet1);
        r->setObjectName(QString::fromLatin1(nomeRotulo));
        e = new ui::DBEdit(QString::fromLatin1(nomeEdicao), TabSheet1);
        e->setDataSource(pedido);
        e->setDataField(QString::fromLatin1(campo));
        e->setMaximumWidth(80);
        sinal = new QLabel(QStringLiteral("%"), TabSheet1);
        sinal->setObjectName(QString::fromLatin1(nomeSinal));
        grade->addWidget(r, l, 0);
        grade->addWidget(e, l, 1);
        grade->addWidget(sinal, l, 2);
    };
    linha(0, "Promocional", "lblDescontoPromocional", "DBEdit2", "DESCONTO_PROMOCIONAL", "lblPercPromocional",
          lblDescontoPromocional, DBEdit2, lblPercPromocional);
    linha(1, "Especial", "lblDescontoEspecial", "DBEdit7", "DESCONTO_ESPECIAL", "lblPercEspecial", lblDescontoEspecial,
          DBEdit7, lblPercEspecial);
    linha(2, "Financeiro", "lblDescontoFinanceiro", "DBEdit8", "DESCONTO_DUPLICATA", "lblPercFinanceiro",
          lblDescontoFinanceiro, DBEdit8, lblPercFinanceiro);
    lblSuframa = new QLabel(QStringLiteral("* Desconto referênte ao Suframa"), TabSheet1);
    lblSuframa->setObjectName(QStringLiteral("lblSuframa"));
    lblSuframa->hide();
    grade->addWidget(lblSuframa, 0, 3);
    grade->setColumnStretch(3, 1);
    grade->setRowStretch(3, 1);

    Q_CondicaoDesconto.sql().setText(QString::fromUtf8(kSqlCondicaoDesconto));
    Q_CondicaoDesconto.beforeOpen = [this](db::DataSet&) { Q_CondicaoDescontoBeforeOpen(); };
}

void TF_DigitacaoPedidoDetalhe::Q_CondicaoDescontoBeforeOpen() {
    const QVariant empresa = Navegador && Navegador->Q_Empresa.active() && !Navegador->Q_Empresa.isEmpty()
                                 ? Navegador->Q_Empresa.fieldByName("CODIGO_EMPRESA").value()
                                 : Campo("CODIGO_EMPRESA");
    Q_CondicaoDesconto.paramByName(QStringLiteral("P_CODIGO_EMPRESA")).setValue(empresa);
    Q_CondicaoDesconto.paramByName(QStringLiteral("P_CODIGO_CLIENTE")).setValue(Campo("CODIGO_CLIENTE"));
    Q_CondicaoDesconto.paramByName(QStringLiteral("P_CODIGO_REPRESENTANTE")).setValue(Campo("CODIGO_REPRESENTANTE"));
    Q_CondicaoDesconto.paramByName(QStringLiteral("P_SEQ_ESPECIE_COBRANCA")).setValue(Campo("ID_ESPECIE_COBRANCA"));
    Q_CondicaoDesconto.paramByName(QStringLiteral("P_SEQ_CONDICAO_PAGAMENTO"))
        .setValue(Campo("SEQUENCIAL_CONDICAO_PAGAMENTO"));
    Q_CondicaoDesconto.paramByName(QStringLiteral("P_ID_SECAO_COMERCIAL")).setValue(Campo("ID_SECAO_COMERCIAL"));
}

void TF_DigitacaoPedidoDetalhe::Visualiza_Descontos() {
    db::Query q(DataBaseName());
    QStringList linhas;
    for (const char* l : kSqlDescontos) linhas << QString::fromUtf8(l);
    q.sql().setText(linhas.join(QLatin1Char('\n')));
    q.open({{QStringLiteral("CODIGO_REPRESENTANTE"), Campo("CODIGO_REPRESENTANTE")},
            {QStringLiteral("CODIGO_CLIENTE"), Campo("CODIGO_CLIENTE")},
            {QStringLiteral("CODIGO_EMPRESA"), Campo("CODIGO_EMPRESA")},
            {QStringLiteral("ESPECIE_COBRANCA"), Campo("ID_ESPECIE_COBRANCA")},
            {QStringLiteral("CONDICAO_PAGAMENTO"), Campo("SEQUENCIAL_CONDICAO_PAGAMENTO")},
            {QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), Campo("SEQUENCIAL_CATEGORIA_PEDIDO")}});
    const bool vazio = q.isEmpty();
    auto decimal = [&](const char* campo) {
        return vazio ? core::Decimal() : q.fieldByName(campo).asDecimal();
    };
    auto inteiro = [&](const char* campo) {
        return vazio ? 0 : int(q.fieldByName(campo).asInteger());
    };
    promocional_ate = decimal("DESCONTO_PROMOCIONAL_ATE");
    especial_ate = decimal("DESCONTO_ESPECIAL_ATE");
    financeiro_ate = decimal("DESCONTO_FINANCEIRO_ATE");

    const bool agentePromocional = inteiro("DESCONTO_PROMOCIONAL") == 1;
    const bool agenteFinanceiro = inteiro("DESCONTO_CONCEDIDO") == 1;
    const core::Decimal promocionalImposto = decimal("VALOR_DESCONTO_PROMOCIONAL");
    const core::Decimal financeiroImposto = decimal("DESCONTO_FINANCEIRO");
    const core::Decimal especialImposto = decimal("VALOR_DESCONTO_ESPECIAL");
    const bool especialPossivel = inteiro("CLIENTE_PERMITE_ESPECIAL") == 1 && inteiro("DESCONTO_ESPECIAL") == 1;
    // Valid through its last day: the issue day is compared with the validity day.
    const QString suframa = vazio ? QString() : q.fieldByName("SUFRAMA").asString().trimmed();
    const QDate validade = vazio ? QDate() : q.fieldByName("DATA_VALIDADE_SUFRAMA").asDateTime().date();
    const QDate emissao = Campo("DATA_EMISSAO").toDateTime().date();
    const bool suframaValido = !suframa.isEmpty() && validade.isValid() && emissao.isValid() && emissao <= validade;

    const int aba = PageControl1->indexOf(TabSheet1);
    if (!agentePromocional && promocionalImposto <= 0 && !agenteFinanceiro && financeiroImposto <= 0 &&
        !suframaValido && !especialPossivel) {
        PageControl1->setTabVisible(aba, false);
        return;
    }
    PageControl1->setTabVisible(aba, true);

    // A billed order keeps the discounts it was billed with.
    db::Query& pedido = Pedido();
    const bool grava = Campo("SITUACAO").toString() != u"F";
    // The save stores an empty discount as zero, so clearing an empty one
    // changes nothing: an order only looked at closes without a question.
    auto escreve = [&](const char* campo, const core::Decimal& valor) {
        if (!grava) return;
        db::Field& f = pedido.fieldByName(campo);
        if (f.isNull() ? valor.isZero() : f.asDecimal() == valor) return;
        if (pedido.state() == db::State::Browse) pedido.edit();
        pedido.fieldByName(campo).setAsDecimal(valor);
    };
    auto mostra = [](QLabel* r, QWidget* e, QLabel* s, bool visivel) {
        r->setVisible(visivel);
        e->setVisible(visivel);
        s->setVisible(visivel);
    };

    lblSuframa->setVisible(suframaValido);
    if (suframaValido) {
        mostra(lblDescontoPromocional, DBEdit2, lblPercPromocional, true);
        DBEdit2->setEnabled(false);
        escreve("DESCONTO_PROMOCIONAL", decimal("ALIQUOTA_SUFRAMA"));
    } else {
        if (!agentePromocional) {
            mostra(lblDescontoPromocional, DBEdit2, lblPercPromocional, false);
            escreve("DESCONTO_PROMOCIONAL", core::Decimal());
        } else {
            mostra(lblDescontoPromocional, DBEdit2, lblPercPromocional, true);
            DBEdit2->setEnabled(true);
        }
        if (promocionalImposto > 0) {
            escreve("DESCONTO_PROMOCIONAL", promocionalImposto);
            mostra(lblDescontoPromocional, DBEdit2, lblPercPromocional, true);
            DBEdit2->setEnabled(false);
        }
    }

    mostra(lblDescontoFinanceiro, DBEdit8, lblPercFinanceiro, agenteFinanceiro);
    DBEdit8->setEnabled(agenteFinanceiro);
    if (!agenteFinanceiro) escreve("DESCONTO_DUPLICATA", core::Decimal());
    if (financeiroImposto > 0) {
        escreve("DESCONTO_DUPLICATA", financeiroImposto);
        mostra(lblDescontoFinanceiro, DBEdit8, lblPercFinanceiro, true);
        DBEdit8->setEnabled(false);
    }

    mostra(lblDescontoEspecial, DBEdit7, lblPercEspecial, especialPossivel);
    DBEdit7->setEnabled(especialPossivel);
    if (!especialPossivel) escreve("DESCONTO_ESPECIAL", core::Decimal());
    if (especialImposto > 0) {
        escreve("DESCONTO_ESPECIAL", especialImposto);
        mostra(lblDescontoEspecial, DBEdit7, lblPercEspecial, true);
        DBEdit7->setEnabled(false);
    }
}

} // namespace zelta
