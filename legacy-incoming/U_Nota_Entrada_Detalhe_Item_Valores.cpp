// The earlier item form's values: goods value, item total and the average
// unit cost over the note's complement chain. The routines both families
// share (incoming/item) compute them; this family's own part is the cost of
// one row, whose share of the note is a truncated percentage of the goods
// before the item discount.
#include "frame/U_ZELTA.h"
#include "incoming/rules/U_Nota_Entrada_Detalhe_Item_Valores.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "platform/db/Values.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

namespace {

using core::Decimal;

Decimal dec(const item::LeCampo& linha, const char* campo) {
    return db::values::toDecimal(linha(QString::fromLatin1(campo)));
}

bool um(const item::LeCampo& linha, const char* campo) { return linha(QString::fromLatin1(campo)).toInt() == 1; }

bool editando(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }

item::LeCampo leitor(db::DataSet& d) {
    return [&d](const QString& nome) {
        const db::Field* f = d.findField(nome);
        return f ? f->value() : QVariant();
    };
}

} // namespace

Decimal TF_Nota_Entrada_Detalhe_Item::TruncaDuasCasas(const Decimal& x) {
    // Whole part plus the cents of the fraction; a ten-thousandth keeps a
    // value just under a cent (as a binary number reads 0.29) on that cent.
    const Decimal inteiro = x.truncated(0);
    return inteiro + ((x - inteiro) * 100 + Decimal::parse(QStringLiteral("0.0001"))).truncated(0).divided(100);
}

Decimal TF_Nota_Entrada_Detalhe_Item::CustoItemNota(const item::LeCampo& linha, Decimal& quantidade) {
    using item::r2;
    quantidade = dec(linha, "QUANTIDADE_UND");
    const Decimal mercadoria = dec(linha, "VALOR_MERCADORIA");
    const Decimal bruto = mercadoria + dec(linha, "VALOR_DESCONTO_ITEM");
    const Decimal totalNota = dec(linha, "TOTAL_PRODUTOS_NOTA");
    const Decimal participacao = totalNota != 0 ? TruncaDuasCasas((bruto * 100).divided(totalNota)) : Decimal();
    const Decimal desconto = r2((dec(linha, "DESCONTOS_NOTA") * participacao).divided(100));
    const Decimal despesas = r2((dec(linha, "DESPESAS_ACESSORIAS_NOTA") * participacao).divided(100));
    const Decimal frete = r2(dec(linha, "VALOR_FRETE"));
    const Decimal ipi = um(linha, "CREDITA_IPI") ? r2((dec(linha, "IPI") * mercadoria).divided(100)) : Decimal();
    Decimal icms;
    if (um(linha, "CREDITA_ICMS")) {
        const Decimal base0 = r2(bruto) - desconto;
        const Decimal base = r2(base0 - (r2(dec(linha, "REDUCAO_ICMS")) * base0).divided(100));
        const Decimal aliquota = r2(dec(linha, "ICMS"));
        icms = r2((aliquota * (base != 0 ? base : base0)).divided(100));
    }
    const Decimal pis = um(linha, "CREDITA_PIS") ? r2(dec(linha, "VALOR_PIS_NFE")) : Decimal();
    const Decimal cofins = um(linha, "CREDITA_COFINS") ? r2(dec(linha, "VALOR_COFINS_NFE")) : Decimal();
    const bool creditaSt = um(linha, "CREDITA_ICMS_ST");
    const Decimal st = creditaSt ? r2(dec(linha, "VALOR_ICMS_ST")) : Decimal();
    const Decimal retido = creditaSt && dec(linha, "VALOR_ICMS_ST_RETIDO") > 0 && dec(linha, "VALOR_ICMS_ST") == 0
                               ? r2(dec(linha, "VALOR_ICMS_ST_RETIDO"))
                               : Decimal();
    const Decimal difal = r2(dec(linha, "VALOR_DIFERENCIAL_ALIQUOTA"));
    return r2(r2(bruto) + r2(dec(linha, "VALOR_IPI")) - ipi - icms - pis - cofins - desconto + despesas + frete + st +
              retido + difal);
}

void TF_Nota_Entrada_Detalhe_Item::Valor_Unitario(QObject*) {
    db::DataSet* tabela = MainTable;
    if (!tabela || !tabela->active() || !editando(*tabela)) return;
    db::DataSet& linha = *tabela;
    db::Query& cab = detalhe_->Cabecalho();
    // The row carries the note's company and totals its cost shares.
    const std::pair<const char*, const char*> totais[] = {{"CODIGO_EMPRESA", "CODIGO_EMPRESA"},
                                                          {"TOTAL_PRODUTOS_NOTA", "TOTAL_PRODUTOS"},
                                                          {"DESCONTOS_NOTA", "DESCONTOS"},
                                                          {"DESPESAS_ACESSORIAS_NOTA", "DESPESAS_ACESSORIAS"},
                                                          {"FRETE_NOTA", "FRETE"}};
    for (const auto& [campoItem, campoNota] : totais)
        if (db::Field* f = linha.findField(QString::fromLatin1(campoItem)))
            f->setValue(cab.fieldByName(campoNota).value());
    const double nota = cab.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat();
    const item::TCadeiaComplemento cadeia(DataBaseName());
    // The edited item's DIFAL is brought up to date before its cost reads it.
    CalculaDifalItem();
    Custo_medio_unit_old = linha.fieldByName("VALOR_UNITARIO").asDecimal();
    const Decimal custo = item::CustoMedioUnitario(cadeia, nota, linha.fieldByName("CODIGO_MATERIAL").value(),
                                                   leitor(linha), &TF_Nota_Entrada_Detalhe_Item::CustoItemNota);
    linha.fieldByName("VALOR_UNITARIO").setAsDecimal(custo);
    Custo_medio_unit_new = custo;
    if (custo > 0) Base_Depreciacao_Bem();
}

void TF_Nota_Entrada_Detalhe_Item::AtualizarCustoMedioItemDePara(QObject*) {
    db::Query* tabela = MainTable;
    if (!tabela || !tabela->active() || !editando(*tabela)) return;
    db::Query& cab = detalhe_->Cabecalho();
    Custo_medio_unit_old = tabela->fieldByName("VALOR_UNITARIO").asDecimal();
    const Decimal custo = item::CustoMedioUnitarioDaNota(
        *tabela, leitor(cab), cab.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat(), [this] { CalculaDifalItem(); });
    tabela->fieldByName("VALOR_UNITARIO").setAsDecimal(custo);
    Custo_medio_unit_new = custo;
    if (custo > 0) Base_Depreciacao_Bem();
}

void TF_Nota_Entrada_Detalhe_Item::Valor_Unitario_Item(QObject*) {
    db::DataSet& linha = detalhe_->Q_Item_Entrada;
    if (!editando(linha)) return;
    if (const auto unitario = item::ValorUnitarioItem(leitor(linha)))
        linha.fieldByName("VALOR_UNITARIO_ITEM").setAsDecimal(*unitario);
}

void TF_Nota_Entrada_Detalhe_Item::Valor_Total_Item(QObject*) {
    db::DataSet& linha = detalhe_->Q_Item_Entrada;
    if (!editando(linha)) return;
    const item::TValorMercadoria v = item::ValorTotalItem(leitor(linha));
    if (v.descontoAcimaDoBruto) {
        ui::Dialogs::messageDlg(QString::fromUtf8(item::kMsgDescontoAcimaDoBruto), ui::mtWarning, ui::mbOK);
        linha.fieldByName("VALOR_DESCONTO_ITEM").setAsDecimal(0);
    }
    if (v.valorMercadoria) linha.fieldByName("VALOR_MERCADORIA").setAsDecimal(*v.valorMercadoria);
}

void TF_Nota_Entrada_Detalhe_Item::Valor_Total(QObject*) {
    db::DataSet& linha = detalhe_->Q_Item_Entrada;
    if (!editando(linha)) return;
    old_total_item = new_total_item;
    new_total_item = item::ValorTotal(leitor(linha));
    linha.fieldByName("VALOR_TOTAL").setAsDecimal(new_total_item);
}

// --- Value exits ----------------------------------------------------------------

TF_Nota_Entrada_Detalhe_Item::TAtualizacao TF_Nota_Entrada_Detalhe_Item::AtualizacaoConjuntoA(bool alterado,
                                                                                              const TLiberados& l) {
    return {!l.baseIcms, !l.icms, alterado, !l.ipi, alterado, alterado, !l.pis, !l.cofins, !l.iss};
}

TF_Nota_Entrada_Detalhe_Item::TAtualizacao TF_Nota_Entrada_Detalhe_Item::AtualizacaoConjuntoB(bool alterado,
                                                                                              const TLiberados& l) {
    TAtualizacao a;
    a.base = !l.baseIcms;
    a.valorImposto = !l.icms;
    a.baseIpi = alterado;
    a.valorIpi = !l.ipi;
    return a;
}

bool TF_Nota_Entrada_Detalhe_Item::digitavel(const ui::DBEdit* e) { return e && e->isEnabled() && !e->isReadOnly(); }

void TF_Nota_Entrada_Detalhe_Item::recalcula(const TAtualizacao& a) {
    db::DataSet& linha = detalhe_->Q_Item_Entrada;
    const auto texto = [&linha](const char* c) {
        const db::Field* f = linha.findField(QString::fromLatin1(c));
        return f ? f->asString() : QString();
    };
    verifica_situacao(texto("CODIGO_SITUACAO_TRIBUTARIA"), texto("SITUACAO_TRIBUTARIA_IPI"),
                      texto("SITUACAO_TRIBUTARIA_PIS"), false, a.base, a.valorImposto, a.baseIpi, a.valorIpi,
                      a.basePisCofins, a.baseIss, a.valorPis, a.valorCofins, a.valorIss);
}

namespace {

Decimal valorDe(db::DataSet& d, const char* campo) {
    const db::Field* f = d.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asDecimal() : Decimal();
}

} // namespace

void TF_Nota_Entrada_Detalhe_Item::DBEdit3Exit(QObject*) {
    if (!digitavel(DBEdit3)) return;
    db::DataSet& linha = detalhe_->Q_Item_Entrada;
    valor_unitario_new = valorDe(linha, "VALOR_UNITARIO_ITEM");
    Valor_Total_Item(nullptr);
    Valor_Total(nullptr);
    Valor_Unitario(nullptr);
    recalcula(AtualizacaoConjuntoA(valor_unitario_old != valor_unitario_new, Liberados()));
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit12Exit(QObject*) {
    if (!digitavel(DBEdit12)) return;
    db::DataSet& linha = detalhe_->Q_Item_Entrada;
    Valor_Total_Item(nullptr);
    Valor_Total(nullptr);
    Valor_Unitario(nullptr);
    desconto_New = valorDe(linha, "PERCENTUAL_DESCONTO_ITEM");
    recalcula(AtualizacaoConjuntoA(desconto_Old != desconto_New, Liberados()));
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit14Exit(QObject*) {
    if (!digitavel(DBEdit14)) return;
    db::DataSet& linha = detalhe_->Q_Item_Entrada;
    Valor_Total(nullptr);
    if (detalhe_->Estoque == 1) {
        Valor_Unitario(nullptr);
        Valor_Unitario_Item(nullptr);
    }
    valor_total_New = valorDe(linha, "VALOR_MERCADORIA");
    recalcula(AtualizacaoConjuntoA(valor_total_Old != valor_total_New, Liberados()));
    ValorUnitarioAntigo = valorDe(linha, "VALOR_UNITARIO");
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit15Exit(QObject*) {
    if (!digitavel(DBEdit15)) return;
    db::DataSet& linha = detalhe_->Q_Item_Entrada;
    Valor_Total(nullptr);
    Valor_Unitario(nullptr);
    valor_ipi_New = valorDe(linha, "VALOR_IPI");
    recalcula(AtualizacaoConjuntoB(valor_ipi_Old != valor_ipi_New, Liberados()));
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit17Exit(QObject*) {
    if (!digitavel(DBEdit17)) return;
    db::DataSet& linha = detalhe_->Q_Item_Entrada;
    // An empty discount is no discount.
    valorDescontoNew = valorDe(linha, "VALOR_DESCONTO_ITEM");
    const bool alterado = valorDescontoOld != valorDescontoNew;
    if (alterado) {
        configurarCampoDesconto(valorDe(linha, "SEQUENCIAL_ITEM_ENTRADA").toDouble(), valorDescontoNew,
                                QStringLiteral("S"));
        Valor_Total_Item(nullptr);
        Valor_Total(nullptr);
        Valor_Unitario(nullptr);
    }
    recalcula(AtualizacaoConjuntoA(alterado, Liberados()));
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit9Exit(QObject*) { Valor_Unitario(nullptr); }

} // namespace zelta
