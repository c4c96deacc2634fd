/*
 * Decides whether an item of an incoming invoice may be stored, and fills in values that follow
 * from others on the way. An ordered table of named checks runs over one context with the item
 * row, the note's header and its settings; checks may change the row as well as read it, and the
 * first refusal ends the run and carries the check's name. What needs a window goes through an
 * interface, so a run without one uses a stub and just the checks marked for it. The ICMS ST and
 * PIS/COFINS completions at the end are not part of that table.
 */
#include "incoming/detail/RegrasItemNotaEntrada.h"

#include "frame/U_ZELTA.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Estoque.h"
#include "incoming/item/U_Nota_Entrada_Item_Cfop.h"
#include "incoming/item/U_Nota_Entrada_Item_Situacoes.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

namespace zelta {

namespace {

// A column the dataset lacks reads as null, so a check cannot tell a missing column from an empty
// one. Checks that must know the difference call findField themselves.
QVariant valor(const db::DataSet& d, const char* c) {
    const db::Field* f = d.findField(QString::fromLatin1(c));
    return f ? f->value() : QVariant();
}

// Writing to a column the dataset lacks does nothing, which lets the same checks run over rows
// that select different fields.
void poe(db::DataSet& d, const char* c, const QVariant& v) {
    if (db::Field* f = d.findField(QString::fromLatin1(c))) f->setValue(v);
}

// Zero and null are both "not given".
bool falta(const db::DataSet& d, const char* c) { return db::values::toDecimal(valor(d, c)) == 0; }

RecusaItem recusa(const char* texto, const char* campo) {
    return {QString::fromUtf8(texto), QString::fromLatin1(campo)};
}

// An empty amount counts as 0 here, so a test such as `<= 0` also catches a field nobody filled
// in.
core::Decimal numero(const db::DataSet& d, const char* c) { return db::values::toDecimal(valor(d, c)); }

// A tax amount of the situation checks over the row's own field: the checks
// run on the row, whether or not a window shows it.
class CampoDaLinha : public item::ICampoImposto {
public:
    // The field is looked up once and its pointer kept, not owned: the dataset must outlive this
    // object. A missing column leaves a null pointer, which the methods below test for.
    CampoDaLinha(db::DataSet& ds, const char* nome) : campo_(ds.findField(QString::fromLatin1(nome))) {}
    core::Decimal valor() const override { return campo_ && !campo_->isNull() ? campo_->asDecimal() : core::Decimal(); }
    // A null amount is turned into 0 as well, while one already at 0 is not written again, so the
    // row isn't touched without need.
    void zera() override {
        if (campo_ && (campo_->isNull() || campo_->asDecimal() != 0)) campo_->setAsDecimal(0);
    }
    // There are no controls behind a row, so enabling and releasing them has nothing to do.
    void habilita(bool) override {}
    void libera(bool) override {}

private:
    db::Field* campo_;
};

// The column name is pasted into the statement because a column can't be a bind variable; pass
// only literals from this code. The category's code is bound. A null flag reads as 0, and every
// call runs a query, so callers put the cheap tests first.
int daCategoria(const ChecagemItem& c, const char* coluna) {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ NVL(%1, 0) FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA "
                                            "WHERE CODIGO_CATEGORIA = :C")
                                 .arg(QString::fromLatin1(coluna)),
                             {{QStringLiteral("C"), valor(c.nota, "SEQUENCIAL_CATEGORIA_ENTRADA")}}, 0, c.banco)
        .toInt();
}

// The system's code of Brazil, or the central bank's.
bool notaBrasileira(const db::DataSet& nota) {
    // A note without a country reads as 0 and is therefore not Brazilian, which skips the
    // entry-tax checks for it.
    const int pais = valor(nota, "CODIGO_PAIS").toInt();
    return pais == 55 || pais == 1058;
}

// Carries no text of its own: it stands for a refusal whose message the called check or the window
// has already shown, so that the item is stopped without a second message.
RecusaItem jaAvisada(bool multiCte = false) {
    RecusaItem r;
    r.forma = RecusaItem::JaAvisada;
    r.multiCte = multiCte;
    return r;
}

// `multiCte` is true here unless the caller says otherwise, while in jaAvisada it is false by
// default; a new check has to choose the flag on purpose.
RecusaItem erro(const char* texto, const char* campo = "", bool multiCte = true) {
    RecusaItem r = recusa(texto, campo);
    r.multiCte = multiCte;
    return r;
}

// Differs from erro in the message type alone; the flag and the field are passed on unchanged.
RecusaItem aviso(const char* texto, const char* campo = "", bool multiCte = true) {
    RecusaItem r = erro(texto, campo, multiCte);
    r.tipo = ui::mtWarning;
    return r;
}

// The entry taxes of a Brazilian note: CFOP, the deferred share's range, the
// CFOP's credit base and type, the three situations and PIS/COFINS against
// a supplier who is a person.
ResultadoItem checaImpostosEntrada(ChecagemItem& c) {
    // The order fixes which message the clerk gets first, since the function returns at the first
    // refusal. The situation checks may also change the row, so they come after the CFOP and the
    // deferred share have passed.
    db::DataSet& it = c.item;
    const QVariant cfop = valor(it, "CODIGO_NATUREZA_OPERACAO");
    // Switching `checaCfop` off skips this one check; the credit base and credit type of the same
    // CFOP are still checked below.
    if (c.checaCfop && !item::ValidarCFOPEntrada(cfop, c.banco)) return jaAvisada();
    const core::Decimal diferido = numero(it, "ICMS_DIFERIDO");
    // Both ends are allowed: 0 and 100 pass, 100.01 gets the first message and -0.01 the second.
    // An empty share reads as 0 and passes.
    if (diferido > 100 || diferido < 0) {
        RecusaItem r =
            erro(diferido > 100 ? "Atenção! O Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor "
                                  "verifique!"
                                : "Atenção! O Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por "
                                  "favor verifique!");
        r.forma = RecusaItem::CaixaAtencao;
        return r;
    }
    QString descricao;
    if (!item::ValidarBaseCreditoCFOP(descricao, cfop, valor(it, "CODIGO_BASE_CREDITO"), c.banco))
        return jaAvisada();
    if (!item::ValidarTipoCreditoCFOP(descricao, cfop, valor(it, "CODIGO_TIPO_CREDITO"), c.banco))
        return jaAvisada();
    // The rate and the amount are handed over as wrappers of the row's fields, so whatever the
    // situation check zeroes is changed in the item itself. The same holds for IPI and PIS/COFINS
    // below.
    CampoDaLinha aliquotaIcms(it, "ICMS"), valorIcms(it, "VALOR_ICMS_NFE");
    const item::TCategoriaIcms categoria{valor(c.nota, "SEQUENCIAL_CATEGORIA_ENTRADA").toString(), c.transferenciaIcms,
                                         0};
    if (!item::ValidarSituacaoTributariaICMSEntrada(valor(it, "CODIGO_SITUACAO_TRIBUTARIA").toString(), true,
                                                    aliquotaIcms, valorIcms, nullptr, categoria, c.banco))
        return jaAvisada();
    CampoDaLinha aliquotaIpi(it, "IPI"), valorIpi(it, "VALOR_IPI_NFE");
    if (!item::ValidarSituacaoTributariaIPIEntrada(valor(it, "SITUACAO_TRIBUTARIA_IPI").toString(), true, aliquotaIpi,
                                                   valorIpi, nullptr, c.banco))
        return jaAvisada();
    CampoDaLinha ap(it, "ALIQUOTA_PERCENTUAL_PIS"), vp(it, "VALOR_PIS_NFE"), ac(it, "ALIQUOTA_PERCENTUAL_COFINS"),
        vc(it, "VALOR_COFINS_NFE");
    // One situation serves PIS and COFINS together, which is why the check gets the rates and
    // amounts of both taxes. CompletaPisCofinsItem copies that situation to the COFINS column.
    const QString pis = valor(it, "SITUACAO_TRIBUTARIA_PIS").toString();
    if (!item::ValidarSituacaoTributariaPisCofinsEntrada(pis, true, {&ap, &vp, &ac, &vc}, c.banco))
        return jaAvisada();
    if (!item::ValidarPisCofinsPessoaFisica(pis, valor(c.nota, "CODIGO_FORNECEDOR"), c.banco)) return jaAvisada();
    return std::nullopt;
}

// CIAP: an asset transferred in names its original value and, under 48
// instalments, one above the base; bought or received, the base is it.
ResultadoItem checaCiap(ChecagemItem& c) {
    db::DataSet& it = c.item;
    // An item that generates no CIAP keeps no original value, whether or not the asset control is
    // on; that is why this comes before the test of `controlePatrimonial`.
    if (valor(it, "GERAR_CIAP_BEM").toInt() != 1) {
        poe(it, "VALOR_ORIGINAL_CIAP_BEM", 0);
        return std::nullopt;
    }
    if (!c.controlePatrimonial) return std::nullopt;
    const QString op = c.operacaoPatrimonial;
    // For operations starting with A or R the base overwrites whatever original value was typed.
    // Codes other than these and "T" pass with the row unchanged.
    if (op.startsWith(QLatin1Char('A')) || op.startsWith(QLatin1Char('R'))) {
        poe(it, "VALOR_ORIGINAL_CIAP_BEM", valor(it, "VALOR_BASE_CIAP_BEM"));
    } else if (op == QLatin1String("T")) {
        if (numero(it, "VALOR_ORIGINAL_CIAP_BEM") == 0) return erro("Por Favor Informe o Valor Original do CIAP!");
        // With 36 instalments and a base of 1000, an original value of 1000 is refused and 1200
        // passes; equality is not enough. From 48 instalments on, the two values are not compared.
        if (numero(it, "NUMERO_PARCELA_CIAP_BEM") < 48 &&
            numero(it, "VALOR_BASE_CIAP_BEM") >= numero(it, "VALOR_ORIGINAL_CIAP_BEM")) {
            // The value is cleared before the refusal, so saving again without typing a new one
            // stops at the request for the original value above.
            poe(it, "VALOR_ORIGINAL_CIAP_BEM", 0);
            return erro("O Valor Original do CIAP tem que ser maior que o Valor Base do Ciap, pois a Quantidade de "
                        "Parcelas é menor que 48. Por Favor Verifique!");
        }
    }
    return std::nullopt;
}

// The asset the item is added to, by its code.
void completaAgregado(ChecagemItem& c) {
    db::DataSet& it = c.item;
    if (!it.findField(QStringLiteral("CODIGO_AGREGADO"))) return;
    const QVariant agregado = valor(it, "CODIGO_AGREGADO");
    // Without a code, the description and id of an asset chosen earlier must go too, or the item
    // would still point at it.
    if (agregado.isNull()) {
        poe(it, "DESC_AGREGADO", QString());
        poe(it, "ID_AGREGADO", QVariant());
        return;
    }
    db::Query bem(c.banco);
    bem.open(QStringLiteral("SELECT /*PRG #1754*/ ID_BEM, DESCRICAO FROM ZELTA_FIS.BEM WHERE CODIGO_BEM = :B"),
             {{QStringLiteral("B"), agregado}});
    if (bem.isEmpty()) return;
    poe(it, "DESC_AGREGADO", bem.fieldByName("DESCRICAO").value());
    poe(it, "ID_AGREGADO", bem.fieldByName("ID_BEM").value());
}

// A bulletin note takes only the bulletin's materials; the reason of the
// first says whether boxes may be zero.
ResultadoItem checaBoletim(ChecagemItem& c) {
    // Reset first, because the context may still hold the value of an earlier run and checaCaixas
    // reads it: a leftover weight-loss flag would let an item through without boxes.
    c.quebraPeso = 0;
    if (!c.solicitaBoletim) return std::nullopt;
    db::Query bo(c.banco);
    // The reason is joined with LEFT JOIN and NVL, so a bulletin without one still returns its
    // row, with 0. No row at all can then mean just one thing: the material is not on the note's
    // bulletin. The ordering by item id makes the first row the same on each run.
    bo.open(QStringLiteral(
                "SELECT /*PRG #1754*/ NVL(M.QUEBRA_PESO, 0) QUEBRA_PESO FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B "
                "JOIN ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I ON I.ID_BOLETIM_OCORRENCIA_DEV = "
                "B.ID_BOLETIM_OCORRENCIA_DEV JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                "LEFT JOIN ZELTA_VEN.MOTIVO_DEVOLUCAO_VENDA M ON M.SEQUENCIAL_MOTIVO_DEVOLUCAO = "
                "B.SEQUENCIAL_MOTIVO_DEVOLUCAO WHERE P.CODIGO_MATERIAL = :CODIGO_MATERIAL "
                "AND B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY I.ID_BOLETIM_OCORRENCIA_DEV_ITEM"),
            {{QStringLiteral("CODIGO_MATERIAL"), valor(c.item, "CODIGO_MATERIAL")},
             {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), valor(c.nota, "SEQUENCIAL_NOTA_ENTRADA")}});
    if (bo.isEmpty()) return erro("O Material deverá pertencer ao Boletim de Ocorrência selecionado! ");
    c.quebraPeso = int(bo.fieldByName("QUEBRA_PESO").asInteger());
    return std::nullopt;
}

// Boxes or pieces, unless the bulletin's reason is a weight loss or, where
// the auxiliary quantity is typed, the bulletin has no loose shipment.
ResultadoItem checaCaixas(const ChecagemItem& c) {
    // The cheap exits come before the query. Any quantity above 0 passes; 0, null and negative
    // ones go on to the next test.
    if (c.quebraPeso != 0 || !c.utilizaQuantidadeCaixa || numero(c.item, "QUANTIDADE_CAIXA") > 0) return std::nullopt;
    // The count covers the note's whole bulletin, not this item's material: a single order line
    // with MODO_EMBARQUE 'L' is enough to demand boxes for the item. A note without a bulletin
    // counts 0 and passes.
    if (c.informaQtdeAuxiliar &&
        db::Query::scalar(
            QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B "
                           "JOIN ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI ON BI.ID_BOLETIM_OCORRENCIA_DEV = "
                           "B.ID_BOLETIM_OCORRENCIA_DEV JOIN ZELTA_VEN.ITEM_PEDIDO IP ON "
                           "IP.SEQUENCIAL_ITEM_PEDIDO = BI.SEQUENCIAL_ITEM_PEDIDO "
                           "WHERE B.SEQUENCIAL_NOTA_ENTRADA = :N AND IP.MODO_EMBARQUE = 'L'"),
            {{QStringLiteral("N"), valor(c.nota, "SEQUENCIAL_NOTA_ENTRADA")}}, 0, c.banco)
                .toInt() == 0)
        return std::nullopt;
    return erro(c.solicitaBoletim
                    ? "Não é permitido informar \"Quantidade Caixas / Peças\" igual a zero se o Motivo da "
                      "Devolução informado neste Item do B.O. não estiver configurado como Quebra de Peso! "
                    : "A quantidade de \"Quantidade Caixas / Peças\" deve ser maior que zero!",
                "QUANTIDADE_CAIXA", false);
}

} // namespace

// Returns whether the item's ICMS situation defers the tax, and as a side effect zeroes a deferred
// share the situation does not allow. An empty situation never defers and saves the query.
bool AplicaDiferimentoItem(db::DataSet& it, const QString& banco) {
    const QString situacao = valor(it, "CODIGO_SITUACAO_TRIBUTARIA").toString();
    const bool defere =
        !situacao.isEmpty() &&
        db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ NVL(DIFERIMENTO, 0) FROM ZELTA_FIS.SITUACAO_TRIBUTARIA "
                                         "WHERE CODIGO_SITUACAO_TRIBUTARIA = :S"),
                          {{QStringLiteral("S"), situacao}}, 0, banco)
                .toInt() == 1;
    // An empty share already reads as none: only a typed one is zeroed.
    if (!defere && numero(it, "ICMS_DIFERIDO") != 0) poe(it, "ICMS_DIFERIDO", 0);
    return defere;
}

// Walks the table in order and refuses the first field missing, so the order of the entries is the
// order in which the clerk is asked for them. It reads the row without changing it.
ResultadoItem RecusaDadosImportacaoItem(const db::DataSet& it) {
    // Customs expenses and IOF may be 0; only their absence is refused.
    enum Falta { Nulo, Vazio, ZeroOuNulo };
    // The kind says what counts as missing beyond null: Vazio adds blank text and ZeroOuNulo adds
    // zero. An IOF of 0 passes, a calculation base of 0 is refused, and so is a DI number made of
    // spaces.
    static const struct {
        const char* campo;
        Falta falta;
        const char* mensagem;
    } kExigidos[] = {
        {"TIPO_DI", Nulo, "Para nota de importação é necessário informar o Tipo DI!"},
        {"NUMERO_DI", Vazio, "Para nota de importação é necessário informar o Número DI!"},
        {"DATA_REGISTRO_DI", Vazio, "Para nota de importação é necessário informar a Data Registro DI!"},
        {"ID_ENTIDADE_EXPORTADOR", Vazio, "Código do exportador incorreto ou não informado!"},
        {"UF_DESEMBARACO", Vazio, "Para nota de importação é necessário informar a UF Desembaraço!"},
        {"LOCAL_DESEMBARACO", Vazio, "Para nota de importação é necessário informar o Local Desembaraço!"},
        {"DATA_DESEMBARACO", Vazio, "Para nota de importação é necessário informar a Data Desembaraco!"},
        {"BASE_CALCULO_IMPORTACAO", ZeroOuNulo,
         "Para nota de importação é necessário informar a base de Cálculo do Imposto de Importação!"},
        {"DESPESAS_ADUANEIRAS", Nulo, "Para nota de importação é necessário informar o valor de despesas aduaneiras!"},
        {"IOF", Nulo, "Para nota de importação é necessário informar o imposto sobre operações financeiras (IOF)!"},
    };
    for (const auto& e : kExigidos) {
        const QVariant v = valor(it, e.campo);
        // The null test holds for the three kinds. A column the dataset lacks also reads as null,
        // so it is refused like an empty one.
        const bool falta = v.isNull() || (e.falta == Vazio && v.toString().trimmed().isEmpty()) ||
                           (e.falta == ZeroOuNulo && db::values::toDecimal(v) == 0);
        if (falta) return aviso(e.mensagem, e.campo, false);
    }
    return std::nullopt;
}

namespace {

// The named checks below read and set the row through these.
using C = ChecagemItem;
using J = JanelaChecagemItem;

// The material and the warehouse are ones the lists can join the item to: an
// item saved without them would vanish from the note.
ResultadoItem checaCadastros(C& c, J&) {
    if (!c.exigeCadastros) return std::nullopt;
    // Each statement takes the code as :V and counts the matching records; a new entry has to keep
    // that parameter name.
    static const struct {
        const char* campo;
        const char* sql;
        const char* mensagem;
    } kExigidos[] = {
        {"CODIGO_MATERIAL", "SELECT COUNT(*) FROM ZELTA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :V",
         "Informe um Material cadastrado!"},
        {"CODIGO_ALMOXARIFADO", "SELECT COUNT(*) FROM ZELTA_MAT.ALMOXARIFADO WHERE CODIGO_ALMOXARIFADO = :V",
         "Informe um Almoxarifado cadastrado!"},
    };
    for (const auto& e : kExigidos) {
        const QVariant v = valor(c.item, e.campo);
        // A null code is refused without a query. A code that is filled in but matches no record
        // gets the same message.
        if (v.isNull() ||
            db::Query::scalar(QString::fromLatin1(e.sql), {{QStringLiteral("V"), v}}, 0, c.banco).toInt() == 0)
            return aviso(e.mensagem, e.campo, false);
    }
    return std::nullopt;
}

// Quantities, the unit price, discounts and IPI are never negative, nor the
// discount above 100 %.
ResultadoItem checaValoresNaoNegativos(C& c, J&) {
    if (!c.recusaValoresNegativos) return std::nullopt;
    // The two quantities share a label, so their message reads the same; the value shown in it
    // tells which one was meant.
    static const struct {
        const char* campo;
        const char* nome;
    } kNaoNegativos[] = {
        {"QUANTIDADE_UND", "Quantidade"},
        {"QUANTIDADE_CONVERSAO", "Quantidade"},
        {"VALOR_UNITARIO_ITEM", "Valor Unitário"},
        {"PERCENTUAL_DESCONTO_ITEM", "Percentual de Desconto"},
        {"VALOR_DESCONTO_ITEM", "Valor do Desconto"},
        {"IPI", "Alíquota de IPI"},
        {"VALOR_IPI", "Valor do IPI"},
    };
    for (const auto& v : kNaoNegativos) {
        const db::Field* f = c.item.findField(QString::fromLatin1(v.campo));
        // Empty and absent fields are passed over: this check is about the sign alone, and whether
        // a quantity is required is decided in checaQuantidade.
        if (!f || f->isNull() || !f->asDecimal().isNegative()) continue;
        RecusaItem r;
        r.texto = QStringLiteral("Atenção! O campo ") + QString::fromUtf8(v.nome) +
                  QStringLiteral(" não pode ser negativo. Valor informado: ") + core::decimalToStr(f->asDecimal()) +
                  QStringLiteral(". Por favor verifique!");
        r.multiCte = false;
        return r;
    }
    // Exactly 100 % is allowed, which is a full discount; 100.01 is refused. The field is tested
    // for null first, as in the loop.
    if (const db::Field* p = c.item.findField(QStringLiteral("PERCENTUAL_DESCONTO_ITEM"));
        p && !p->isNull() && p->asDecimal() > 100)
        return erro("Atenção! O Percentual de Desconto não pode ser maior que 100%. Por favor verifique!", "", false);
    return std::nullopt;
}

// A stocked item needs a quantity; a complement or an ICMS transfer carries value only.
ResultadoItem checaQuantidade(C& c, J&) {
    // The category is queried last, so an item with a quantity costs no query here. An empty
    // quantity counts as 0 and is refused like a negative one.
    if (numero(c.item, "QUANTIDADE_UND") <= 0 && c.exigeQuantidade && daCategoria(c, "NOTA_COMPLEMENTO") == 0 &&
        daCategoria(c, "NOTA_TRANSFERENCIA_ICMS") == 0)
        return erro("Quantidade de estoque deve ser maior que ZERO!\rVerifique a quantidade de compra ou o fator de "
                    "conversão(Cadastro do Material) da unidade de medida informada!",
                    "QUANTIDADE_UND");
    return std::nullopt;
}

// The entry taxes of a Brazilian note; then a deferred share only where the situation defers.
ResultadoItem checaImpostos(C& c, J&) {
    // The range check has to run before the deferral is applied. On a Brazilian note a share of
    // 150 is refused even where the situation does not defer; the other way round it would be
    // zeroed and the clerk would never hear of it.
    if (notaBrasileira(c.nota))
        if (ResultadoItem r = checaImpostosEntrada(c)) return r;
    AplicaDiferimentoItem(c.item, c.banco);
    return std::nullopt;
}

// The CIAP instalments agree with the credit; then the item's assets.
ResultadoItem gravaPatrimonio(C&, J& j) {
    // The window does the work and shows its own message; a false answer just ends the run.
    if (!j.gravaPatrimonio()) return jaAvisada();
    return std::nullopt;
}

// An import is cleared in a Brazilian state.
ResultadoItem checaDesembaraco(C& c, J&) {
    // Runs for any category, not just imports. An empty state passes here; on an import note
    // RecusaDadosImportacaoItem asks for it later.
    if (valor(c.item, "UF_DESEMBARACO").toString() == QLatin1String("EX"))
        return aviso("UF do desembaraço deve ser diferente de EX!", "UF_DESEMBARACO");
    return std::nullopt;
}

// The cost objects must agree with the item's value.
ResultadoItem checaRateio(C& c, J& j) {
    // The window is asked to compare the cost objects only when the category requires them or the
    // item is applied directly; otherwise the item may go without any.
    if ((daCategoria(c, "OBJETO_CUSTO_ITEM_NOTA_ENTRADA") == 1 || valor(c.item, "APLICACAO_DIRETA").toInt() == 1) &&
        !j.rateioConfere())
        return jaAvisada();
    return std::nullopt;
}

// An import category checks the item's import declaration.
ResultadoItem checaImportacao(C& c, J&) {
    if (daCategoria(c, "IMPORTACAO") != 1) return std::nullopt;
    return RecusaDadosImportacaoItem(c.item);
}

// A discount above the goods would make the cost negative.
ResultadoItem checaCustoNegativo(C& c, J&) {
    // A unit cost of exactly 0 passes, as with a discount equal to the goods.
    if (numero(c.item, "VALOR_UNITARIO") < 0)
        return aviso("O Custo Médio Unitário não pode ficar negativo!  Por favor, verifique se o o valor de desconto do "
                     "item não está maior que o Total de Produtos/Serviços!");
    return std::nullopt;
}

// The supplier's ICMS printed in the books needs all of it.
ResultadoItem checaObservacaoLivros(C& c, J&) {
    if (valor(c.item, "IMPRIME_OBS_LIVROS").toInt() != 1) return std::nullopt;
    // The test is on empty text, not on a zero amount: the clerk has to fill in the five fields,
    // and one message covers whichever is missing.
    for (const char* campo : {"IMPRIME_OBS_CST_ICMS_NOTA", "IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_ALIQUOTA_REDUCAO",
                              "IMPRIME_OBS_BASE_CALCULO_ICMS", "IMPRIME_OBS_VALOR_ICMS"})
        if (valor(c.item, campo).toString().isEmpty())
            return erro("Após marcar a opção \"Imprime na OBS. dos Livros\" é obrigatório preencher os campos "
                        "referente ao ICMS da nota do fornecedor!",
                        "", false);
    return std::nullopt;
}

// The warehouse of the material in the note's company.
ResultadoItem checaAlmoxarifado(C& c, J&) {
    db::DataSet& it = c.item;
    // The item's own company comes first; the header's stands in when the item has none.
    const QVariant empresaItem = valor(it, "CODIGO_EMPRESA");
    const QString almoxarifado = item::ValidaAlmoxarifado(
        valor(it, "CODIGO_MATERIAL"), empresaItem.isNull() ? valor(c.nota, "CODIGO_EMPRESA") : empresaItem,
        valor(it, "CODIGO_ALMOXARIFADO"), c.banco);
    // An empty name is the check's refusal. Otherwise it returns the warehouse's name, which is
    // written to the row so that the list shows the one that was checked.
    if (almoxarifado.isEmpty()) return jaAvisada();
    poe(it, "NOME_ALMOXARIFADO", almoxarifado);
    return std::nullopt;
}

// An intermediated purchase names its intermediary.
ResultadoItem checaIntermediador(C& c, J& j) {
    // Types other than 1 and 2 need no intermediary.
    const int intermediador = j.tipoIntermediador();
    if ((intermediador == 1 || intermediador == 2) && valor(c.item, "IMPORT_ID_ENTIDADE_INTER").isNull())
        return aviso("Campo Intermediador não informado.(Aba Importação / Intermediador) \rPor favor, verifique!",
                     "IMPORT_ID_ENTIDADE_INTER", false);
    return std::nullopt;
}

// A return by remittance note names the note; other categories keep none.
ResultadoItem checaRemessa(C& c, J&) {
    // The note is cleared, not refused, so an item typed before the category changed does not keep
    // a remittance link.
    if (!c.retornoRemessa) {
        poe(c.item, "SEQUENCIAL_NOTA_SAIDA", QVariant());
        return std::nullopt;
    }
    // Null and 0 both mean that no remittance note was chosen.
    if (numero(c.item, "SEQUENCIAL_NOTA_SAIDA") == 0)
        return erro("Operação não permitida! A Categoria Nota Entrada está configurada para Realizar apontamento de "
                    "Retorno por Nota de Remessa, portanto, torna-se obrigatório o preenchimento da Nota Remessa!",
                    "SEQUENCIAL_NOTA_SAIDA", false);
    return std::nullopt;
}

// A new CFOP brings its ST operation, unless the clerk chose one in this edit.
ResultadoItem completaOperacaoSt(C& c, J&) {
    // Fills in a value and never refuses. Both columns must be in the dataset, since the old and
    // new values of the two are compared.
    db::DataSet& it = c.item;
    db::Field* cfopF = it.findField(QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
    db::Field* stF = it.findField(QStringLiteral("OPERACAO_ST_DIEF"));
    if (!cfopF || !stF) return std::nullopt;
    // Null, empty and "0" are the same choice here; otherwise a field going from null to 0 would
    // look like a decision of the clerk's and block the lookup.
    const auto nvl0 = [](const QVariant& v) {
        return v.isNull() || v.toString().isEmpty() ? QStringLiteral("0") : v.toString();
    };
    // Two things must hold: the CFOP changed and the ST operation did not. With the CFOP going
    // from 1102 to 2102 and the operation from null to 0, it is looked up again; with the
    // operation going from 0 to 3, the 3 stays.
    if (db::values::toDecimal(cfopF->oldValue()) != db::values::toDecimal(cfopF->value()) &&
        nvl0(stF->oldValue()) == nvl0(stF->value()))
        stF->setValue(BuscaOperacaoSTDief(QStringLiteral("'DE','FE'"),
                                          (numero(it, "VALOR_ICMS_ST") + numero(it, "VALOR_ICMS_ST_RETIDO")).toDouble(),
                                          cfopF->asFloat()));
    return std::nullopt;
}

// The ICMS situation exists, and one that reduces the base needs the reduction.
ResultadoItem checaSituacaoIcms(C& c, J&) {
    // An empty situation is let through here; this check judges just a code that was given.
    const QString situacao = valor(c.item, "CODIGO_SITUACAO_TRIBUTARIA").toString();
    if (situacao.isEmpty()) return std::nullopt;
    db::Query st(c.banco);
    st.open(QStringLiteral(
                "SELECT /*PRG #1754*/ NVL(CODIGO_TIPO_REDUCAO, 0) CODIGO_TIPO_REDUCAO FROM "
                "ZELTA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA"),
            {{QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), situacao}});
    if (st.isEmpty()) return erro("Código Situação Tributária ICMS inválido!");
    // A reduction type above 0 makes the rate mandatory, and an empty rate counts as 0. Where the
    // type is 0 or null, the rate is not looked at.
    if (st.fieldByName("CODIGO_TIPO_REDUCAO").asInteger() > 0 && numero(c.item, "REDUCAO_ICMS") == 0)
        return erro("Atenção! Para CST de ICMS que utilize Redução da Base de Cálculo, é necessário informar a "
                    "Aliquota de Redução.",
                    "REDUCAO_ICMS");
    return std::nullopt;
}

// A double DIFAL base needs the internal rate.
ResultadoItem checaDifalDupla(C& c, J&) {
    // With form "D", a differential of 6 and an internal rate of 0 is refused, while 6 with 18
    // passes. Without a differential the internal rate may stay empty.
    if (valor(c.nota, "FORMA_CALCULO_DIFAL").toString() == QLatin1String("D") &&
        numero(c.item, "DIFERENCIAL_ALIQUOTA") > 0 && numero(c.item, "ALIQUOTA_ICMS_INTERNO") <= 0)
        return erro("Atenção! Para Forma de Base Calculo Dupla é necessário Informar a Aliquota Interna referente ao "
                    "Diferencial de Alíquota.",
                    "ALIQUOTA_ICMS_INTERNO");
    return std::nullopt;
}

} // namespace

// The order is part of the rules. The recalculation comes before the cost objects and the
// negative-cost test, which read values of the item, and "boletim" comes before "caixas", which
// needs the weight-loss flag it sets. An entry with true as its third value also runs for a
// document without a window, so it must not rely on the window's answers. The list is built once
// and shared.
const std::vector<VerificacaoItem>& VerificacoesItemNota() {
    static const std::vector<VerificacaoItem> lista = {
        {"cadastros", checaCadastros},
        {"valoresNaoNegativos", checaValoresNaoNegativos, true},
        {"quantidade", checaQuantidade},
        {"impostosDeEntrada", checaImpostos},
        {"patrimonio", gravaPatrimonio},
        {"desembaraco", checaDesembaraco},
        {"custoESituacoes", [](C&, J& j) -> ResultadoItem { j.recalcula(); return std::nullopt; }},
        {"rateio", checaRateio},
        {"agregado", [](C& c, J&) -> ResultadoItem { completaAgregado(c); return std::nullopt; }},
        {"importacao", checaImportacao},
        {"custoNegativo", checaCustoNegativo, true},
        {"linha", [](C&, J& j) { return j.completaLinha(); }},
        {"boletim", [](C& c, J&) { return checaBoletim(c); }},
        {"ciap", [](C& c, J&) { return checaCiap(c); }},
        {"observacaoLivros", checaObservacaoLivros},
        {"caixas", [](C& c, J&) { return checaCaixas(c); }},
        {"almoxarifado", checaAlmoxarifado},
        {"intermediador", checaIntermediador},
        {"remessa", checaRemessa},
        {"operacaoSt", completaOperacaoSt},
        {"situacaoIcms", checaSituacaoIcms},
        {"difalDupla", checaDifalDupla},
    };
    return lista;
}

// Changes made by the checks that passed stay in the row when a later one refuses, so a check must
// give the same result when the clerk corrects the item and saves again.
ResultadoItem PrimeiraRecusaItem(ChecagemItem& c, JanelaChecagemItem& j) {
    for (const VerificacaoItem& v : VerificacoesItemNota()) {
        if (ResultadoItem r = v.verifica(c, j)) {
            // The name tells the caller which check refused, since many refusals carry no text or
            // field.
            r->verificacao = v.nome;
            return r;
        }
    }
    return std::nullopt;
}

// Runs just the two entries marked for a document, the non-negative values and the negative cost,
// in the order of the full table.
ResultadoItem PrimeiraRecusaItemDocumento(ChecagemItem& c) {
    // The document's checks ask no window: this one answers nothing.
    class SemJanela : public JanelaChecagemItem {
        // Each answer is the one that refuses nothing, and -1 is neither of the intermediary types
        // that checaIntermediador asks about, so the stub itself can't stop a document.
        bool gravaPatrimonio() override { return true; }
        void recalcula() override {}
        bool rateioConfere() override { return true; }
        ResultadoItem completaLinha() override { return std::nullopt; }
        int tipoIntermediador() override { return -1; }
    } semJanela;
    for (const VerificacaoItem& v : VerificacoesItemNota()) {
        // Checks without the mark are skipped, not run against the stub: they may write to the row
        // or need settings that belong to the window.
        if (!v.doDocumento) continue;
        if (ResultadoItem r = v.verifica(c, semJanela)) {
            r->verificacao = v.nome;
            return r;
        }
    }
    return std::nullopt;
}

// Keeps one of two groups of fields, by whether the ICMS situation has tax substitution: the
// item's own ICMS ST, or the retained one. The fields zeroed for the other group keep the item
// from carrying two bases and rates at once.
std::optional<RecusaItem> AplicaIcmsStItem(db::DataSet& it, const QString& banco) {
    const int substituicao =
        db::Query::scalar(QStringLiteral("SELECT NVL(SUBSTITUICAO_TRIBUTARIA, 0) FROM ZELTA_FIS.SITUACAO_TRIBUTARIA "
                                         "WHERE CODIGO_SITUACAO_TRIBUTARIA = :S"),
                          {{QStringLiteral("S"), valor(it, "CODIGO_SITUACAO_TRIBUTARIA").toString()}}, 0, banco)
            .toInt();
    if (substituicao == 1) {
        // The three required fields are checked before anything is written, so a refusal in this
        // branch leaves the row as the clerk typed it.
        if (falta(it, "BASE_CALCULO_ICMS_ST")) return recusa("Informe Base Calculo ICMS ST ", "BASE_CALCULO_ICMS_ST");
        if (falta(it, "ALIQUOTA_ICMS_ST")) return recusa("Informe Aliquota ICMS ST ", "ALIQUOTA_ICMS_ST");
        if (falta(it, "VALOR_ICMS_ST")) return recusa("Informe Valor ICMS ST ", "VALOR_ICMS_ST");
        poe(it, "FORMATO_ICMS_ST_RETIDO", QVariant());
        for (const char* c : {"BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO"})
            poe(it, c, 0);
        return std::nullopt;
    }
    // Here the clearing comes first, so these three fields are already 0 when one of the refusals
    // below is returned.
    for (const char* c : {"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST"}) poe(it, c, 0);
    const QVariant formatoV = valor(it, "FORMATO_ICMS_ST_RETIDO");
    // A blank format reads as 0, meaning none chosen; the tests below recognise just 1 and 2.
    const int formato = formatoV.toString().trimmed().isEmpty() ? 0 : formatoV.toInt();
    // Format 2 drops the ST value, as its amount is the retained one, and a null value becomes 0
    // in any case. This must precede the next test, which reads the value back from the row.
    if (formato == 2 || valor(it, "VALOR_ICMS_ST").isNull()) poe(it, "VALOR_ICMS_ST", 0);
    const char* combo = "FORMATO_ICMS_ST_RETIDO";
    // An ST value of 50 without a format is refused. With format 1 the 50 stays and the retained
    // value is asked for further down.
    if (db::values::toDecimal(valor(it, "VALOR_ICMS_ST")) > 0 && formato != 1 && formato != 2)
        return recusa(
            "Quando ICMS ST Sem Aproveitamento de Crédito e for informado o valor de ICMS ST, é Obrigatório "
            "Informar o Formato!",
            combo);
    // Format 2 needs base, rate and value, format 1 just the value, which is why the value has its
    // own test below for both. These refusals point to the format field, even when another one is
    // empty.
    if (formato == 2 && (falta(it, "BASE_CALCULO_ICMS_ST_RETIDO") || falta(it, "ALIQUOTA_ICMS_ST_RETIDO")))
        return recusa(
            "Quando ICMS ST Sem Aproveitamento de Crédito e Formato ICMS/ST Apurado no Momento da Entrada no "
            "Estabecimento, é Obrigatório Informar Base de Calculo, Aliquota e Valor!",
            combo);
    if ((formato == 1 || formato == 2) && falta(it, "VALOR_ICMS_ST_RETIDO"))
        return recusa(
            "Quando ICMS ST Sem Aproveitamento de Crédito e for informado o Formato, é Obrigatório Informar o "
            "valor de ICMS ST!",
            combo);
    return std::nullopt;
}

// The clerk's PIS situation is the source for both taxes, so a COFINS situation already in the row
// is overwritten. The percentage rates are copied to the plain rate columns as well.
void CompletaPisCofinsItem(db::DataSet& it) {
    poe(it, "SITUACAO_TRIBUTARIA_COFINS", valor(it, "SITUACAO_TRIBUTARIA_PIS"));
    poe(it, "ALIQUOTA_PIS", valor(it, "ALIQUOTA_PERCENTUAL_PIS"));
    poe(it, "ALIQUOTA_COFINS", valor(it, "ALIQUOTA_PERCENTUAL_COFINS"));
    // The COFINS base follows the PIS base just when the item has no highlighted ICMS, null
    // counting as none; otherwise the base already in the row is kept.
    if (db::values::toDecimal(valor(it, "VALOR_ICMS_DESTACADO_NFE")) == 0)
        poe(it, "BASE_CALCULO_COFINS", valor(it, "BASE_CALCULO_PIS"));
}

} // namespace zelta
