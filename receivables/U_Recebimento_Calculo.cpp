#include "receivables/U_Recebimento_Calculo.h"

#include "platform/ui/NumberText.h"
#include "platform/core/NumberFormat.h"

namespace zelta {

namespace {

core::Decimal centavos(const core::Decimal& valor) { return valor.rounded(2, core::Rounding::HalfUp); }

} // namespace

ValoresRecebimento ValoresPadraoRecebimento(const TituloAbertoRecebimento& t, const ParametroRecebimento& p,
                                            const QDate& dataBase, bool devolucaoIntegral) {
    ValoresRecebimento v;
    if (devolucaoIntegral) return v;
    v.bruto = centavos(t.valorAberto);
    v.liquido = centavos(t.valorAtualizado);
    v.contaAcrescimo1 = p.contaAcrescimo1;
    v.contaAcrescimo2 = p.contaAcrescimo2;
    v.contaDesconto1 = p.contaDesconto1;
    v.contaDesconto2 = p.contaDesconto2;
    auto acrescimo = [&](bool multa, bool mora) {
        core::Decimal a;
        if (t.diasAtraso > 0) {
            if (multa) a = a + t.valorMulta;
            if (mora) a = a + t.valorMora;
        }
        return centavos(a);
    };
    v.acrescimo1 = acrescimo(p.acrescimo1Multa, p.acrescimo1Mora);
    v.acrescimo2 = acrescimo(p.acrescimo2Multa, p.acrescimo2Mora);
    const bool noPrazo = t.dataDesconto.isValid() && dataBase.isValid() && dataBase <= t.dataDesconto;
    auto desconto = [&](bool descontoAte, bool abatimento) {
        core::Decimal d;
        if (noPrazo && descontoAte) d = d + v.bruto * t.desconto / core::Decimal(100);
        if (abatimento) d = d + t.abatimento;
        return centavos(d);
    };
    v.desconto1 = desconto(p.desconto1DescontoAte, p.desconto1Abatimento);
    v.desconto2 = desconto(p.desconto2DescontoAte, p.desconto2Abatimento);
    // The updated value carries the fine and the interest but no discount: a
    // discount line given to the payer comes off what he pays.
    v.liquido = v.liquido - v.descontos();
    return v;
}

void AtualizaValorRecebimento(ValoresRecebimento& v, ModoValorRecebimento modo) {
    if (modo == ModoValorRecebimento::Bruto)
        v.liquido = v.bruto + v.acrescimos() - v.descontos();
    else
        v.bruto = v.liquido - v.acrescimos() + v.descontos();
}

QString VerificaValoresRecebimento(const ValoresRecebimento& v) {
    const struct {
        const core::Decimal& valor;
        const QString& conta;
        const char* mensagem;
    } contas[] = {
        {v.acrescimo1, v.contaAcrescimo1, "Falta Conta Acréscimo 1 !"},
        {v.acrescimo2, v.contaAcrescimo2, "Falta Conta Acréscimo 2 !"},
        {v.desconto1, v.contaDesconto1, "Falta Conta Desconto 1 !"},
        {v.desconto2, v.contaDesconto2, "Falta Conta Desconto 2 !"},
    };
    for (const auto& c : contas)
        if (c.valor > core::Decimal(0) && c.conta.trimmed().isEmpty()) return QString::fromUtf8(c.mensagem);
    const struct {
        const core::Decimal& valor;
        const char* nome;
    } valores[] = {
        {v.bruto, "Valor Bruto"},      {v.liquido, "Valor Líquido"}, {v.acrescimo1, "Acréscimo 1"},
        {v.acrescimo2, "Acréscimo 2"}, {v.desconto1, "Desconto 1"},  {v.desconto2, "Desconto 2"},
    };
    for (const auto& c : valores)
        if (c.valor.isNegative()) return QStringLiteral("%1 não pode ser negativo !").arg(QString::fromUtf8(c.nome));
    return {};
}

bool ValoresChequeConferem(const QList<core::Decimal>& liquidos, const QList<core::Decimal>& cheques) {
    const QString mascara = ui::valueMask(ui::ValueKind::Money);
    return core::formatFloat(mascara, core::Decimal::sum(liquidos)) ==
           core::formatFloat(mascara, core::Decimal::sum(cheques));
}

} // namespace zelta
