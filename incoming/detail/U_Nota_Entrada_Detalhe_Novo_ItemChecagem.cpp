// The checks an item row of the note passes before it is posted: the stock
// quantity, the entry taxes of a Brazilian note, the item's assets, the
// import, the cost, the return bulletin, CIAP, the books' observation, boxes,
// the warehouse, the intermediary, the remittance note, the ST operation, the
// ICMS situation and the double DIFAL base. Ticks of the grid and rows without
// material pass unchecked.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo.h"

#include "frame/U_ZELTA.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Estoque.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/item/U_Nota_Entrada_Item_Situacoes.h"
#include "platform/core/Exception.h"
#include "platform/db/Field.h"
#include "platform/db/Values.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

namespace {

// A tax amount of the situation checks over the row's own field: the checks
// run on the row, whether or not the item window shows it.
class CampoDaLinha : public item::ICampoImposto {
public:
    CampoDaLinha(db::DataSet& ds, const char* nome) : campo_(ds.findField(QString::fromLatin1(nome))) {}
    core::Decimal valor() const override { return campo_ && !campo_->isNull() ? campo_->asDecimal() : core::Decimal(); }
    void zera() override {
        if (campo_ && (campo_->isNull() || campo_->asDecimal() != 0)) campo_->setAsDecimal(0);
    }
    void habilita(bool) override {}
    void libera(bool) override {}

private:
    db::Field* campo_;
};

QVariant valorDe(const db::DataSet& ds, const char* nome) {
    const db::Field* f = ds.findField(QString::fromLatin1(nome));
    return f ? f->value() : QVariant();
}

core::Decimal numeroDe(const db::DataSet& ds, const char* nome) { return db::values::toDecimal(valorDe(ds, nome)); }

void poe(db::DataSet& ds, const char* nome, const QVariant& v) {
    if (db::Field* f = ds.findField(QString::fromLatin1(nome))) f->setValue(v);
}

} // namespace

TF_Nota_Entrada_Detalhe_Novo::SinalizaImportacao::SinalizaImportacao(bool& sinal) : sinal_(sinal), antes_(sinal) {
    sinal_ = true;
}

TF_Nota_Entrada_Detalhe_Novo::SinalizaImportacao::~SinalizaImportacao() { sinal_ = antes_; }

void TF_Nota_Entrada_Detalhe_Novo::recusaItem(const QString& texto, ui::MsgDlgType tipo, QWidget* foco, bool multiCte) {
    // An unattended Multi CT-e import records the note as inconsistent instead of asking.
    if (multiCte && ImportandoMultiCTe) throw Exception(QString::fromUtf8(kMsgMultiCteInconsistente));
    ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
    if (foco) FocaControle(foco);
    zelta::abort();
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaBeforePost() {
    db::Query& it = Q_Item_Entrada;
    db::Query& n = nota();
    const QString banco = DataBaseName();
    if (db::Field* u = it.findField(QStringLiteral("UTILIZACAO")); u && u->asString().isEmpty())
        u->setAsString(QStringLiteral("C"));
    if (const db::Field* s = it.findField(QStringLiteral("SELECIONADO"));
        s && !s->isNull() && s->value() != s->oldValue())
        return;
    if (vSelecao || it.fieldByName("CODIGO_MATERIAL").isNull()) return;

    ValidaValoresItemEntrada();
    TF_Nota_Entrada_Detalhe_Item_Novo* f = F_Item;
    const auto erro = [this](const QString& texto, QWidget* foco = nullptr, bool multiCte = true) {
        recusaItem(texto, ui::mtError, foco, multiCte);
    };

    db::Query cat(banco);
    cat.open(QStringLiteral("SELECT /*PRG #1754*/ NVL(NOTA_COMPLEMENTO, 0) NOTA_COMPLEMENTO, NVL(NOTA_TRANSFERENCIA_ICMS, 0) "
                            "NOTA_TRANSFERENCIA_ICMS, NVL(OBJETO_CUSTO_ITEM_NOTA_ENTRADA, 0) OBJETO_CUSTO_ITEM_NOTA_ENTRADA, "
                            "NVL(IMPORTACAO, 0) IMPORTACAO FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA WHERE CODIGO_CATEGORIA = :C"),
             {{QStringLiteral("C"), valorDe(n, "SEQUENCIAL_CATEGORIA_ENTRADA")}});
    const auto categoria = [&cat](const char* coluna) { return cat.isEmpty() ? 0 : int(cat.fieldByName(coluna).asInteger()); };

    // 1. A stocked item needs a quantity; a complement or an ICMS transfer carries value only.
    if (numeroDe(it, "QUANTIDADE_UND") <= 0 && (Estoque != 0 || obriga_ordem_compra != 0 || contrato_despesa != 0) &&
        categoria("NOTA_COMPLEMENTO") == 0 && categoria("NOTA_TRANSFERENCIA_ICMS") == 0)
        erro(QStringLiteral("Quantidade de estoque deve ser maior que ZERO!\rVerifique a quantidade de compra ou o fator de "
                            "conversão(Cadastro do Material) da unidade de medida informada!"),
             f ? f->DBEdit13 : nullptr);

    // 2. The entry taxes of a Brazilian note.
    if (valorDe(n, "CODIGO_PAIS").toInt() == 55) {
        const QVariant cfop = valorDe(it, "CODIGO_NATUREZA_OPERACAO");
        if (!ImportandoMultiCTe && !item::ValidarCFOPEntrada(cfop, banco)) zelta::abort();
        const core::Decimal diferido = numeroDe(it, "ICMS_DIFERIDO");
        if (diferido > 100 || diferido < 0) {
            if (ImportandoMultiCTe) throw Exception(QString::fromUtf8(kMsgMultiCteInconsistente));
            ui::Dialogs::messageBox(diferido > 100 ? QStringLiteral("Atenção! O Porcentagem de ICMS Diferido não pode ser maior 100%. "
                                                                    "Por favor verifique!")
                                                   : QStringLiteral("Atenção! O Porcentagem de ICMS Diferido não pode ser Menor que "
                                                                    "0(zero)%. Por favor verifique!"),
                                    QStringLiteral("Atenção"), ui::MB_ICONERROR);
            zelta::abort();
        }
        QString descricao;
        if (!item::ValidarBaseCreditoCFOP(descricao, cfop, valorDe(it, "CODIGO_BASE_CREDITO"), banco)) zelta::abort();
        if (!item::ValidarTipoCreditoCFOP(descricao, cfop, valorDe(it, "CODIGO_TIPO_CREDITO"), banco)) zelta::abort();
        CampoDaLinha aliquotaIcms(it, "ICMS"), valorIcms(it, "VALOR_ICMS_NFE");
        const item::TCategoriaIcms catIcms{valorDe(n, "SEQUENCIAL_CATEGORIA_ENTRADA").toString(), int(NFE_transferenciaICMS), 0};
        if (!item::ValidarSituacaoTributariaICMSEntrada(valorDe(it, "CODIGO_SITUACAO_TRIBUTARIA").toString(), true, aliquotaIcms,
                                                        valorIcms, nullptr, catIcms, banco))
            zelta::abort();
        CampoDaLinha aliquotaIpi(it, "IPI"), valorIpi(it, "VALOR_IPI_NFE");
        if (!item::ValidarSituacaoTributariaIPIEntrada(valorDe(it, "SITUACAO_TRIBUTARIA_IPI").toString(), true, aliquotaIpi, valorIpi,
                                                       nullptr, banco))
            zelta::abort();
        CampoDaLinha ap(it, "ALIQUOTA_PERCENTUAL_PIS"), vp(it, "VALOR_PIS_NFE"), ac(it, "ALIQUOTA_PERCENTUAL_COFINS"),
            vc(it, "VALOR_COFINS_NFE");
        const QString pis = valorDe(it, "SITUACAO_TRIBUTARIA_PIS").toString();
        if (!item::ValidarSituacaoTributariaPisCofinsEntrada(pis, true, {&ap, &vp, &ac, &vc}, banco)) zelta::abort();
        if (!item::ValidarPisCofinsPessoaFisica(pis, valorDe(n, "CODIGO_FORNECEDOR"), banco)) zelta::abort();
    }

    // 3 and 4. CIAP instalments and the item's assets, when the item window saves the row.
    if (f) f->GravaPatrimonio();

    // 5. An import is cleared in a Brazilian state.
    if (valorDe(it, "UF_DESEMBARACO").toString() == QLatin1String("EX")) {
        if (!ImportandoMultiCTe && f) f->MostraCampoImportacao(QStringLiteral("UF_DESEMBARACO"));
        recusaItem(QStringLiteral("UF do desembaraço deve ser diferente de EX!"), ui::mtWarning,
                   f ? f->edtUFDesembaraco : nullptr, true);
    }

    // 6. The average unit cost, then the situations with every question and refresh off.
    if (f && f->MainTable == &it) {
        f->Valor_Unitario(nullptr);
        f->verifica_situacao(valorDe(it, "CODIGO_SITUACAO_TRIBUTARIA").toString(), valorDe(it, "SITUACAO_TRIBUTARIA_IPI").toString(),
                             valorDe(it, "SITUACAO_TRIBUTARIA_PIS").toString(), {});
    }

    // 7. The cost objects must agree with the item's value.
    if ((categoria("OBJETO_CUSTO_ITEM_NOTA_ENTRADA") == 1 || valorDe(it, "APLICACAO_DIRETA").toInt() == 1) && !Verifica_RateioItem()) {
        if (it.state() != db::State::Edit && it.state() != db::State::Insert) it.edit();
        zelta::abort();
    }

    // 8. The asset the item is added to.
    const QVariant agregado = valorDe(it, "CODIGO_AGREGADO");
    if (agregado.isNull()) {
        poe(it, "DESC_AGREGADO", QString());
        poe(it, "ID_AGREGADO", QVariant());
    } else {
        db::Query bem(banco);
        bem.open(QStringLiteral("SELECT /*PRG #1754*/ ID_BEM, DESCRICAO FROM ZELTA_FIS.BEM WHERE CODIGO_BEM = :B"),
                 {{QStringLiteral("B"), agregado}});
        if (!bem.isEmpty()) {
            poe(it, "DESC_AGREGADO", bem.fieldByName("DESCRICAO").value());
            poe(it, "ID_AGREGADO", bem.fieldByName("ID_BEM").value());
        }
    }

    // 9. An import category checks the item's import data.
    if (categoria("IMPORTACAO") == 1 && !validaDadosImportacao()) zelta::abort();

    // 10. A discount above the goods would make the cost negative.
    if (numeroDe(it, "VALOR_UNITARIO") < 0)
        recusaItem(QStringLiteral("O Custo Médio Unitário não pode ficar negativo!  Por favor, verifique se o o valor de desconto do "
                                  "item não está maior que o Total de Produtos/Serviços!"),
                   ui::mtWarning, nullptr, true);

    // 11. Normalisation and ICMS substitution.
    BeforePostItemEntrada();

    // 12. A bulletin note takes only the bulletin's materials.
    quebraPeso = 0;
    const QVariant chave = valorDe(n, "SEQUENCIAL_NOTA_ENTRADA");
    if (solicita_boletim_ocorrencia == 1) {
        db::Query bo(banco);
        bo.open(QStringLiteral("SELECT /*PRG #1754*/ NVL(M.QUEBRA_PESO, 0) QUEBRA_PESO FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B "
                               "JOIN ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I ON I.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV "
                               "JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                               "LEFT JOIN ZELTA_VEN.MOTIVO_DEVOLUCAO_VENDA M ON M.SEQUENCIAL_MOTIVO_DEVOLUCAO = "
                               "B.SEQUENCIAL_MOTIVO_DEVOLUCAO WHERE P.CODIGO_MATERIAL = :CODIGO_MATERIAL "
                               "AND B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY I.ID_BOLETIM_OCORRENCIA_DEV_ITEM"),
                {{QStringLiteral("CODIGO_MATERIAL"), valorDe(it, "CODIGO_MATERIAL")},
                 {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave}});
        if (bo.isEmpty()) erro(QStringLiteral("O Material deverá pertencer ao Boletim de Ocorrência selecionado! "));
        quebraPeso = int(bo.fieldByName("QUEBRA_PESO").asInteger());
    }

    // 13. CIAP: an asset transferred in names its original value and, under
    // 48 instalments, one above the base.
    if (valorDe(it, "GERAR_CIAP_BEM").toInt() != 1) {
        poe(it, "VALOR_ORIGINAL_CIAP_BEM", 0);
    } else if (f && f->controle_patrimonial == 1) {
        const QString op = f->vOperacaoControlePatrimonial;
        if (op == QLatin1String("A") || op == QLatin1String("R")) {
            poe(it, "VALOR_ORIGINAL_CIAP_BEM", valorDe(it, "VALOR_BASE_CIAP_BEM"));
        } else if (op == QLatin1String("T")) {
            if (numeroDe(it, "VALOR_ORIGINAL_CIAP_BEM") == 0) erro(QStringLiteral("Por Favor Informe o Valor Original do CIAP!"));
            if (numeroDe(it, "NUMERO_PARCELA_CIAP_BEM") < 48 &&
                numeroDe(it, "VALOR_BASE_CIAP_BEM") >= numeroDe(it, "VALOR_ORIGINAL_CIAP_BEM")) {
                poe(it, "VALOR_ORIGINAL_CIAP_BEM", 0);
                erro(QStringLiteral("O Valor Original do CIAP tem que ser maior que o Valor Base do Ciap, pois a Quantidade de "
                                    "Parcelas é menor que 48. Por Favor Verifique!"));
            }
        }
    }

    // 14. The supplier's ICMS printed in the books needs all of it.
    if (valorDe(it, "IMPRIME_OBS_LIVROS").toInt() == 1)
        for (const char* c : {"IMPRIME_OBS_CST_ICMS_NOTA", "IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_ALIQUOTA_REDUCAO",
                              "IMPRIME_OBS_BASE_CALCULO_ICMS", "IMPRIME_OBS_VALOR_ICMS"})
            if (valorDe(it, c).isNull() || valorDe(it, c).toString().isEmpty())
                erro(QStringLiteral("Após marcar a opção \"Imprime na OBS. dos Livros\" é obrigatório preencher os campos "
                                    "referente ao ICMS da nota do fornecedor!"),
                     nullptr, false);

    // 15. Boxes or pieces, unless the bulletin's reason is a weight loss.
    if (quebraPeso == 0 && utilizaQuantidadeCaixa == 1 && numeroDe(it, "QUANTIDADE_CAIXA") <= 0) {
        bool exige = true;
        if (vInformarQtdeAuxMovEstoque == 1)
            exige = db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B "
                                                     "JOIN ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI ON BI.ID_BOLETIM_OCORRENCIA_DEV = "
                                                     "B.ID_BOLETIM_OCORRENCIA_DEV JOIN ZELTA_VEN.ITEM_PEDIDO IP ON "
                                                     "IP.SEQUENCIAL_ITEM_PEDIDO = BI.SEQUENCIAL_ITEM_PEDIDO "
                                                     "WHERE B.SEQUENCIAL_NOTA_ENTRADA = :N AND IP.MODO_EMBARQUE = 'L'"),
                                      {{QStringLiteral("N"), chave}}, 0, banco)
                        .toInt() > 0;
        if (exige)
            erro(solicita_boletim_ocorrencia == 1
                     ? QStringLiteral("Não é permitido informar \"Quantidade Caixas / Peças\" igual a zero se o Motivo da Devolução "
                                      "informado neste Item do B.O. não estiver configurado como Quebra de Peso! ")
                     : QStringLiteral("A quantidade de \"Quantidade Caixas / Peças\" deve ser maior que zero!"),
                 f ? f->edtQuantidadeCaixa : nullptr, false);
    }

    // 16. The warehouse of the material in the note's company.
    const QString almoxarifado = item::ValidaAlmoxarifado(valorDe(it, "CODIGO_MATERIAL"), valorDe(n, "CODIGO_EMPRESA"),
                                                          valorDe(it, "CODIGO_ALMOXARIFADO"), banco);
    if (almoxarifado.isEmpty()) zelta::abort();
    poe(it, "NOME_ALMOXARIFADO", almoxarifado);

    // 17. An intermediated purchase names its intermediary.
    if (f) {
        const int intermediador = f->rgTipoIntermediador->itemIndex();
        if ((intermediador == 1 || intermediador == 2) && valorDe(it, "IMPORT_ID_ENTIDADE_INTER").isNull())
            recusaItem(QStringLiteral("Campo Intermediador não informado.(Aba Importação / Intermediador) \rPor favor, verifique!"),
                       ui::mtWarning, f->DBIntermediador, false);
    }

    // 18. A return by remittance note names the note; other categories keep none.
    if (vRealizaApontamentoRetornoNotaRemessa == 1) {
        if (numeroDe(it, "SEQUENCIAL_NOTA_SAIDA") == 0)
            erro(QStringLiteral("Operação não permitida! A Categoria Nota Entrada está configurada para Realizar apontamento de "
                                "Retorno por Nota de Remessa, portanto, torna-se obrigatório o preenchimento da Nota Remessa!"),
                 nullptr, false);
    } else {
        poe(it, "SEQUENCIAL_NOTA_SAIDA", QVariant());
    }

    // 19. A new CFOP brings its ST operation, unless the clerk chose one in this edit.
    db::Field* cfopF = it.findField(QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
    db::Field* stF = it.findField(QStringLiteral("OPERACAO_ST_DIEF"));
    if (cfopF && stF) {
        const auto nvl0 = [](const QVariant& v) { return v.isNull() || v.toString().isEmpty() ? QStringLiteral("0") : v.toString(); };
        if (db::values::toDecimal(cfopF->oldValue()) != db::values::toDecimal(cfopF->value()) &&
            nvl0(stF->oldValue()) == nvl0(stF->value()))
            stF->setValue(BuscaOperacaoSTDief(QStringLiteral("'DE','FE'"),
                                              (numeroDe(it, "VALOR_ICMS_ST") + numeroDe(it, "VALOR_ICMS_ST_RETIDO")).toDouble(),
                                              cfopF->asFloat()));
    }

    // 20. The ICMS situation exists, and one that reduces the base needs the reduction.
    const QString situacao = valorDe(it, "CODIGO_SITUACAO_TRIBUTARIA").toString();
    if (!situacao.isEmpty()) {
        db::Query st(banco);
        st.open(QStringLiteral("SELECT NVL(CODIGO_TIPO_REDUCAO, 0) CODIGO_TIPO_REDUCAO FROM ZELTA_FIS.Situacao_Tributaria "
                               "WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA"),
                {{QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), situacao}});
        if (st.isEmpty()) erro(QStringLiteral("Código Situação Tributária ICMS inválido!"));
        if (st.fieldByName("CODIGO_TIPO_REDUCAO").asInteger() > 0 && numeroDe(it, "REDUCAO_ICMS") == 0)
            erro(QStringLiteral("Atenção! Para CST de ICMS que utilize Redução da Base de Cálculo, é necessário informar a Aliquota de "
                                "Redução."),
                 f ? f->edtReducaoICMS : nullptr);
    }

    // 21. A double DIFAL base needs the internal rate.
    if (valorDe(n, "FORMA_CALCULO_DIFAL").toString() == QLatin1String("D") && numeroDe(it, "DIFERENCIAL_ALIQUOTA") > 0 &&
        numeroDe(it, "ALIQUOTA_ICMS_INTERNO") <= 0)
        erro(QStringLiteral("Atenção! Para Forma de Base Calculo Dupla é necessário Informar a Aliquota Interna referente ao "
                            "Diferencial de Alíquota."),
             f ? f->edtAliquotaICMSInterno : nullptr);
}

bool TF_Nota_Entrada_Detalhe_Novo::validaDadosImportacao() {
    db::Query& it = Q_Item_Entrada;
    // Customs expenses and IOF may be 0; only their absence is refused.
    enum Falta { Nulo, Vazio, ZeroOuNulo };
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
        const QVariant v = valorDe(it, e.campo);
        const bool falta = v.isNull() || (e.falta == Vazio && v.toString().trimmed().isEmpty()) ||
                           (e.falta == ZeroOuNulo && db::values::toDecimal(v) == 0);
        if (!falta) continue;
        ui::Dialogs::messageDlg(QString::fromUtf8(e.mensagem), ui::mtWarning, ui::mbOK);
        if (F_Item) F_Item->MostraCampoImportacao(QString::fromLatin1(e.campo));
        return false;
    }
    return true;
}

} // namespace zelta
