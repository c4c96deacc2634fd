// The checks an item row of the earlier incoming invoice passes before it is
// posted: the category's stock and bulletin rules, the entry-tax checks both
// families share, CIAP, the warehouse, the remittance note, ICMS ST and DIFAL.
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/RegrasItemNotaEntrada.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Estoque.h"
#include "incoming/item/U_Nota_Entrada_Item_Cfop.h"
#include "incoming/item/U_Nota_Entrada_Item_Situacoes.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

namespace {

// A tax edit of the checks over the row's own field: the earlier item form
// shows its taxes in a few summary edits, so the checks zero the row itself.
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

void TF_Nota_Entrada_Detalhe::focaNoItem(const char* nome) {
    if (!item_) return;
    if (auto* w = item_->findChild<QWidget*>(QString::fromLatin1(nome))) FocaControle(w);
}

void TF_Nota_Entrada_Detalhe::Q_Item_EntradaBeforePost(db::DataSet&) {
    db::Query& it = Q_Item_Entrada;
    db::Query& cab = Cabecalho();
    const QString banco = DataBaseName();
    const auto recusa = [this](const QString& texto, ui::MsgDlgType tipo, const char* foco) {
        ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
        if (foco) focaNoItem(foco);
        abort();
    };

    // The list reads only items with a material and a warehouse it knows: an
    // item saved without them would vanish from the note.
    const struct {
        const char* campo;
        const char* tabela;
        const char* mensagem;
        QWidget* edit;
    } exigidos[] = {
        {"CODIGO_MATERIAL", "ZELTA_MAT.MATERIAL", "Informe um Material cadastrado!", item_->DBEdit1},
        {"CODIGO_ALMOXARIFADO", "ZELTA_MAT.ALMOXARIFADO", "Informe um Almoxarifado cadastrado!", item_->DBEdit11}};
    for (const auto& e : exigidos) {
        const QVariant valor = it.fieldByName(e.campo).value();
        const bool existe =
            !valor.isNull() && db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :V")
                                                     .arg(QString::fromLatin1(e.tabela), QString::fromLatin1(e.campo)),
                                                 {{QStringLiteral("V"), valor}}, 0)
                                       .toInt() > 0;
        if (!existe) {
            ui::Dialogs::messageDlg(QString::fromUtf8(e.mensagem), ui::mtWarning, ui::mbOK);
            if (e.edit->isVisible() && e.edit->isEnabled()) e.edit->setFocus();
            abort();
        }
    }

    const auto categoria = [this](const char* coluna) {
        db::Query& q = item_->Q_Categoria;
        const db::Field* f = q.active() && !q.isEmpty() ? q.findField(QString::fromLatin1(coluna)) : nullptr;
        return f ? int(f->asInteger()) : 0;
    };

    // 1. A stocked item needs a quantity, but a complement or an ICMS transfer carries value only.
    if (numeroDe(it, "QUANTIDADE_UND") <= 0 && (Estoque != 0 || obriga_ordem_compra != 0 || contrato_despesa != 0) &&
        categoria("NOTA_COMPLEMENTO") == 0 && categoria("NOTA_TRANSFERENCIA_ICMS") == 0)
        recusa(QStringLiteral(
                   "Quantidade de estoque deve ser maior que ZERO!\nVerifique a quantidade de compra ou o fator de "
                   "conversão(Cadastro do Material) da unidade de medida informada!"),
               ui::mtError, "DBEdit13");

    // 2. The entry-tax checks, for a note in Brazil only (the system's code 55
    // or the central bank's 1058).
    const int pais = valorDe(cab, "CODIGO_PAIS").toInt();
    if (pais == 55 || pais == 1058) {
        const QVariant cfop = valorDe(it, "CODIGO_NATUREZA_OPERACAO");
        if (!item::ValidarCFOPEntrada(cfop, banco)) abort();
        const core::Decimal diferido = numeroDe(it, "ICMS_DIFERIDO");
        if (diferido > 100 || diferido < 0) {
            ui::Dialogs::messageBox(
                diferido > 100 ? QStringLiteral("Atenção! O Porcentagem de ICMS Diferido não pode ser maior 100%. "
                                                "Por favor verifique!")
                               : QStringLiteral("Atenção! O Porcentagem de ICMS Diferido não pode ser Menor que "
                                                "0(zero)%. Por favor verifique!"),
                QStringLiteral("Atenção"), ui::MB_ICONERROR);
            abort();
        }
        QString descricao;
        if (!item::ValidarBaseCreditoCFOP(descricao, cfop, valorDe(it, "CODIGO_BASE_CREDITO"), banco)) abort();
        if (!item::ValidarTipoCreditoCFOP(descricao, cfop, valorDe(it, "CODIGO_TIPO_CREDITO"), banco)) abort();
        CampoDaLinha aliquotaIcms(it, "ICMS"), valorIcms(it, "VALOR_ICMS_NFE");
        const item::TCategoriaIcms cat{valorDe(cab, "SEQUENCIAL_CATEGORIA_ENTRADA").toString(),
                                       int(NFE_transferenciaICMS), 0};
        if (!item::ValidarSituacaoTributariaICMSEntrada(valorDe(it, "CODIGO_SITUACAO_TRIBUTARIA").toString(), true,
                                                        aliquotaIcms, valorIcms, nullptr, cat, banco))
            abort();
        CampoDaLinha aliquotaIpi(it, "IPI"), valorIpi(it, "VALOR_IPI_NFE");
        if (!item::ValidarSituacaoTributariaIPIEntrada(valorDe(it, "SITUACAO_TRIBUTARIA_IPI").toString(), true,
                                                       aliquotaIpi, valorIpi, nullptr, banco))
            abort();
        CampoDaLinha ap(it, "ALIQUOTA_PERCENTUAL_PIS"), vp(it, "VALOR_PIS_NFE"), ac(it, "ALIQUOTA_PERCENTUAL_COFINS"),
            vc(it, "VALOR_COFINS_NFE");
        const QString pis = valorDe(it, "SITUACAO_TRIBUTARIA_PIS").toString();
        if (!item::ValidarSituacaoTributariaPisCofinsEntrada(pis, true, {&ap, &vp, &ac, &vc}, banco)) abort();
        if (!item::ValidarPisCofinsPessoaFisica(pis, valorDe(cab, "CODIGO_FORNECEDOR"), banco)) abort();
    }

    // 3 and 4. CIAP instalments and the item's assets.
    if (!item_->validaSomaParcelaCIAPBem()) abort();
    if (it.state() == db::State::Edit)
        item_->atualizaDadosBemPatrimonio();
    else if (it.state() == db::State::Insert)
        item_->GerarBem();

    // 5. An import is cleared in a Brazilian state.
    if (valorDe(it, "UF_DESEMBARACO").toString() == QLatin1String("EX")) {
        item_->PageControl1->setActivePage(item_->TS_Importacao);
        recusa(QStringLiteral("UF do desembaraço deve ser diferente de EX!"), ui::mtWarning, "DBEdit66");
    }

    // 6. The average unit cost, then the situations with every question and refresh off.
    item_->Valor_Unitario(nullptr);
    item_->verifica_situacao(valorDe(it, "CODIGO_SITUACAO_TRIBUTARIA").toString(),
                             valorDe(it, "SITUACAO_TRIBUTARIA_IPI").toString(),
                             valorDe(it, "SITUACAO_TRIBUTARIA_PIS").toString(), false, false, false, false, false,
                             false, false, false, false, false);

    // 7. The distribution must agree with the item's value.
    const int objetoCusto =
        db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ NVL(OBJETO_CUSTO_ITEM_NOTA_ENTRADA, 0) FROM "
                                         "ZELTA_MAT.CATEGORIA_NOTA_ENTRADA WHERE CODIGO_CATEGORIA = :C"),
                          {{QStringLiteral("C"), valorDe(cab, "SEQUENCIAL_CATEGORIA_ENTRADA")}}, 0, banco)
            .toInt();
    if ((objetoCusto == 1 || valorDe(it, "APLICACAO_DIRETA").toInt() == 1) && !Verifica_RateioItem()) abort();

    // 8. The asset the item is added to.
    if (it.findField(QStringLiteral("CODIGO_AGREGADO"))) {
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
    }

    // 9. An import category checks its import data.
    const int importacao =
        db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ NVL(IMPORTACAO, 0) FROM "
                                         "ZELTA_MAT.CATEGORIA_NOTA_ENTRADA WHERE CODIGO_CATEGORIA = :C"),
                          {{QStringLiteral("C"), valorDe(cab, "SEQUENCIAL_CATEGORIA_ENTRADA")}}, 0, banco)
            .toInt();
    if (importacao == 1) validaDadosImportacao();

    // 10. A discount above the goods would make the cost negative.
    if (numeroDe(it, "VALOR_UNITARIO") < 0)
        recusa(QStringLiteral("O Custo Médio Unitário não pode ficar negativo!  Por favor, verifique se o o valor de "
                              "desconto do item não "
                              "está maior que o Total de Produtos/Serviços!"),
               ui::mtWarning, nullptr);

    // 11. Normalisation and ICMS substitution.
    BeforePostItemEntrada();

    // 12. A bulletin note takes only the bulletin's materials.
    quebraPeso = 0;
    if (solicita_boletim_ocorrencia == 1) {
        db::Query bo(banco);
        bo.open(
            QStringLiteral(
                "SELECT /*PRG #1754*/ NVL(M.QUEBRA_PESO, 0) QUEBRA_PESO FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B "
                "JOIN ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI ON BI.ID_BOLETIM_OCORRENCIA_DEV = "
                "B.ID_BOLETIM_OCORRENCIA_DEV JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO "
                "LEFT JOIN ZELTA_VEN.MOTIVO_DEVOLUCAO_VENDA M ON M.SEQUENCIAL_MOTIVO_DEVOLUCAO = "
                "B.SEQUENCIAL_MOTIVO_DEVOLUCAO WHERE B.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND P.CODIGO_MATERIAL = "
                ":MATERIAL "
                "ORDER BY BI.ID_BOLETIM_OCORRENCIA_DEV_ITEM"),
            {{QStringLiteral("NOTA"), valorDe(cab, "SEQUENCIAL_NOTA_ENTRADA")},
             {QStringLiteral("MATERIAL"), valorDe(it, "CODIGO_MATERIAL")}});
        if (bo.isEmpty())
            recusa(QStringLiteral("O Material deverá pertencer ao Boletim de Ocorrência selecionado! "), ui::mtError,
                   nullptr);
        quebraPeso = int(bo.fieldByName("QUEBRA_PESO").asInteger());
    }

    // 13. CIAP: the original value of a transferred asset must be typed and,
    // under 48 instalments, exceed the base.
    if (valorDe(it, "GERAR_CIAP_BEM").toInt() != 1) {
        poe(it, "VALOR_ORIGINAL_CIAP_BEM", 0);
    } else if (item_->controle_patrimonial == 1) {
        const QChar op = item_->vOperacaoControlePatrimonial;
        if (op == QLatin1Char('A') || op == QLatin1Char('R')) {
            poe(it, "VALOR_ORIGINAL_CIAP_BEM", valorDe(it, "VALOR_BASE_CIAP_BEM"));
        } else if (op == QLatin1Char('T')) {
            if (numeroDe(it, "VALOR_ORIGINAL_CIAP_BEM") == 0)
                recusa(QStringLiteral("Por Favor Informe o Valor Original do CIAP!"), ui::mtError, nullptr);
            if (numeroDe(it, "NUMERO_PARCELA_CIAP_BEM") < 48 &&
                numeroDe(it, "VALOR_BASE_CIAP_BEM") >= numeroDe(it, "VALOR_ORIGINAL_CIAP_BEM")) {
                poe(it, "VALOR_ORIGINAL_CIAP_BEM", 0);
                recusa(QStringLiteral("O Valor Original do CIAP tem que ser maior que o Valor Base do Ciap, pois a "
                                      "Quantidade de Parcelas é "
                                      "menor que 48. Por Favor Verifique!"),
                       ui::mtError, nullptr);
            }
        }
    }

    // 14. The supplier's ICMS printed in the books needs all of it.
    if (valorDe(it, "IMPRIME_OBS_LIVROS").toInt() == 1) {
        for (const char* c : {"IMPRIME_OBS_CST_ICMS_NOTA", "IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_ALIQUOTA_REDUCAO",
                              "IMPRIME_OBS_BASE_CALCULO_ICMS", "IMPRIME_OBS_VALOR_ICMS"})
            if (valorDe(it, c).isNull())
                recusa(QStringLiteral("Após marcar a opção \"Imprime na OBS. dos Livros\" é obrigatório preencher os "
                                      "campos referente ao "
                                      "ICMS da nota do fornecedor!"),
                       ui::mtError, nullptr);
    }

    // 15. Boxes or pieces, unless the bulletin's reason is a weight loss.
    if (quebraPeso == 0 && utilizaQuantidadeCaixa == 1 && numeroDe(it, "QUANTIDADE_CAIXA") <= 0) {
        bool dispensa = false;
        if (vInformarQtdeAuxMovEstoque == 1) {
            const int soltos =
                db::Query::scalar(
                    QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B "
                                   "JOIN ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI ON BI.ID_BOLETIM_OCORRENCIA_DEV = "
                                   "B.ID_BOLETIM_OCORRENCIA_DEV JOIN ZELTA_VEN.ITEM_PEDIDO IP ON "
                                   "IP.SEQUENCIAL_ITEM_PEDIDO = BI.SEQUENCIAL_ITEM_PEDIDO WHERE "
                                   "B.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND IP.MODO_EMBARQUE = 'L'"),
                    {{QStringLiteral("NOTA"), valorDe(cab, "SEQUENCIAL_NOTA_ENTRADA")}}, 0, banco)
                    .toInt();
            dispensa = soltos == 0;
        }
        if (!dispensa)
            recusa(solicita_boletim_ocorrencia == 1
                       ? QStringLiteral("Não é permitido informar \"Quantidade Caixas / Peças\" igual a zero se o "
                                        "Motivo da Devolução "
                                        "informado neste Item do B.O. não estiver configurado como Quebra de Peso! ")
                       : QStringLiteral("A quantidade de \"Quantidade Caixas / Peças\" deve ser maior que zero!"),
                   ui::mtError, nullptr);
    }

    // 16. The warehouse of the material in the company.
    const QString almoxarifado = item::ValidaAlmoxarifado(valorDe(it, "CODIGO_MATERIAL"), valorDe(it, "CODIGO_EMPRESA"),
                                                          valorDe(it, "CODIGO_ALMOXARIFADO"), banco);
    if (almoxarifado.isEmpty()) abort();
    poe(it, "NOME_ALMOXARIFADO", almoxarifado);

    // 17. An intermediated sale names its intermediary.
    const int intermediador = item_->rgTipoIntermediador->itemIndex();
    if ((intermediador == 1 || intermediador == 2) && valorDe(it, "IMPORT_ID_ENTIDADE_INTER").isNull()) {
        ui::Dialogs::messageDlg(
            QStringLiteral(
                "Campo Intermediador não informado.(Aba Importação / Intermediador) \nPor favor, verifique!"),
            ui::mtWarning, ui::mbOK);
        if (auto* w = item_->findChild<QWidget*>(QStringLiteral("DBIntermediador"));
            w && w->isVisible() && w->isEnabled())
            w->setFocus();
        abort();
    }

    // 18. A return by remittance note names the note.
    if (vRealizaApontamentoRetornoNotaRemessa == 1) {
        if (numeroDe(it, "SEQUENCIAL_NOTA_SAIDA") == 0) {
            ui::Dialogs::messageDlg(
                QStringLiteral("Operação não permitida! A Categoria Nota Entrada está configurada para Realizar "
                               "apontamento de Retorno por Nota de Remessa, portanto, torna-se obrigatório o "
                               "preenchimento da Nota Remessa!"),
                ui::mtError, ui::mbOK);
            FocaControle(item_->edtNotaRemessa);
            abort();
        }
    } else {
        poe(it, "SEQUENCIAL_NOTA_SAIDA", QVariant());
    }

    // 19. A new CFOP brings its ST operation, unless the clerk chose one too.
    if (db::Field* cfopF = it.findField(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))) {
        db::Field* stF = it.findField(QStringLiteral("OPERACAO_ST_DIEF"));
        const auto nvl0 = [](const QVariant& v) { return v.isNull() ? QStringLiteral("0") : v.toString(); };
        if (stF && db::values::toDecimal(cfopF->oldValue()) != db::values::toDecimal(cfopF->value()) &&
            nvl0(stF->oldValue()) == nvl0(stF->value()))
            stF->setValue(BuscaOperacaoSTDief(
                QStringLiteral("'DE','FE'"),
                (numeroDe(it, "VALOR_ICMS_ST") + numeroDe(it, "VALOR_ICMS_ST_RETIDO")).toDouble(), cfopF->asFloat()));
    }

    // 20. The ICMS situation exists, and one that reduces the base needs the reduction.
    const QVariant situacao = valorDe(it, "CODIGO_SITUACAO_TRIBUTARIA");
    if (!situacao.isNull() && !situacao.toString().isEmpty()) {
        db::Query st(banco);
        st.open(QStringLiteral("SELECT /*PRG #1754*/ NVL(CODIGO_TIPO_REDUCAO, 0) CODIGO_TIPO_REDUCAO FROM "
                               "ZELTA_FIS.SITUACAO_TRIBUTARIA "
                               "WHERE CODIGO_SITUACAO_TRIBUTARIA = :S"),
                {{QStringLiteral("S"), situacao.toString()}});
        if (st.isEmpty()) recusa(QStringLiteral("Código Situação Tributária ICMS inválido!"), ui::mtError, nullptr);
        if (st.fieldByName("CODIGO_TIPO_REDUCAO").asInteger() > 0 && numeroDe(it, "REDUCAO_ICMS") == 0)
            recusa(QStringLiteral("Atenção! Para CST de ICMS que utilize Redução da Base de Cálculo, é necessário "
                                  "informar a Aliquota de "
                                  "Redução."),
                   ui::mtError, "DBEdit16");
    }

    // 21. A double DIFAL base needs the internal rate.
    if (valorDe(cab, "FORMA_CALCULO_DIFAL").toString() == QLatin1String("D") &&
        numeroDe(it, "DIFERENCIAL_ALIQUOTA") > 0 && numeroDe(it, "ALIQUOTA_ICMS_INTERNO") <= 0)
        recusa(QStringLiteral(
                   "Atenção! Para Forma de Base Calculo Dupla é necessário Informar a Aliquota Interna referente ao "
                   "Diferencial de Alíquota."),
               ui::mtError, "DBEdit37");
}

void TF_Nota_Entrada_Detalhe::BeforePostItemEntrada() {
    db::Query& it = Q_Item_Entrada;
    const QString banco = DataBaseName();
    const auto recusaSt = [this](const QString& texto, const char* foco) {
        ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
        if (item_) item_->PageControl4->setActivePage(item_->tsICMSST);
        focaNoItem(foco);
        abort();
    };

    // 1. The stock quantity in the material's own unit, else the purchase quantity.
    const QVariant convertida = db::Query::scalar(
        QStringLiteral(
            "SELECT /*PRG #1754*/ ZELTA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(:MATERIAL, :QUANTIDADE, "
            ":UNIDADE) FROM DUAL"),
        {{QStringLiteral("MATERIAL"), valorDe(it, "CODIGO_MATERIAL")},
         {QStringLiteral("QUANTIDADE"), valorDe(it, "QUANTIDADE_UND")},
         {QStringLiteral("UNIDADE"), valorDe(it, "UNIDADE_ENTRADA")}},
        0, banco);
    poe(it, "QUANTIDADE", db::values::toDecimal(convertida) > 0 ? convertida : valorDe(it, "QUANTIDADE_CONVERSAO"));

    // 2. A stored item kept by lot must hold exactly its lots' quantity.
    if (valorDe(it, "UTILIZA_LOTE_VALIDADE").toString() == QLatin1String("S") && it.state() == db::State::Edit &&
        item_ && !item_->ClickAdiciona) {
        item_->Q_TotalLote.close();
        item_->Q_TotalLote.open({{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), valorDe(it, "SEQUENCIAL_ITEM_ENTRADA")}});
        if (numeroDe(it, "QUANTIDADE_UND") != numeroDe(item_->Q_TotalLote, "QUANTIDADE")) {
            ui::Dialogs::messageDlg(QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!"), ui::mtError,
                                    ui::mbOK);
            abort();
        }
    }

    // 3. Asset brand and model by their codes.
    if (!valorDe(it, "CODIGO_MARCA_BEM").isNull())
        poe(it, "ID_MARCA_BEM",
            BuscaValor(QStringLiteral("ZELTA_FIS.MARCA_BEM"), QStringLiteral("ID_MARCA_BEM"),
                       QStringLiteral("CODIGO_MARCA_BEM"), QString(), valorDe(it, "CODIGO_MARCA_BEM")));
    if (!valorDe(it, "CODIGO_MODELO_BEM").isNull())
        poe(it, "ID_MODELO_BEM",
            BuscaValor(QStringLiteral("ZELTA_FIS.MODELO_BEM"), QStringLiteral("ID_MODELO_BEM"),
                       QStringLiteral("CODIGO_MODELO_BEM"),
                       // The brand id is a number this code read from the database.
                       QStringLiteral("ID_MARCA_BEM = ") + QString::number(valorDe(it, "ID_MARCA_BEM").toLongLong()),
                       valorDe(it, "CODIGO_MODELO_BEM")));

    // 4. Asset control: the asset code is typed only while the item has none.
    if (item_ && item_->controle_patrimonial == 1) {
        item_->HabilitaCodigoBem(valorDe(it, "CODIGO_BEM").isNull());
        if (!valorDe(it, "ID_CATEGORIA_BEM").isNull())
            poe(it, "CALCULAR_DEPRECIACAO",
                db::Query::scalar(
                    QStringLiteral("SELECT CALCULAR_DEPRECIACAO FROM ZELTA_FIS.CATEGORIA WHERE ID_CATEGORIA = :C"),
                    {{QStringLiteral("C"), valorDe(it, "ID_CATEGORIA_BEM")}}, QVariant(), banco));
        if (valorDe(it, "GERAR_CIAP_BEM").toInt() == 0) poe(it, "VALOR_BASE_CIAP_BEM", 0);
    }

    // 5. The credit rates of PIS and COFINS (step 7 takes the typed ones over them).
    const auto credito = [&](const char* marca, const char* aliquota, int imposto) {
        if (valorDe(it, marca).toInt() != 1)
            poe(it, aliquota, 0);
        else
            poe(it, aliquota,
                (item::BuscaAliquotaPisCofins(valorDe(it, "CODIGO_MATERIAL"), valorDe(it, "CODIGO_NATUREZA_OPERACAO"),
                                              valorDe(it, "CODIGO_EMPRESA"), imposto, banco) *
                 100)
                    .toVariant());
    };
    credito("CREDITA_PIS", "ALIQUOTA_PIS", 3);
    credito("CREDITA_COFINS", "ALIQUOTA_COFINS", 4);

    // 6. ICMS ST, unless the category is refunded the substitution.
    const int ressarcimento =
        db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ NVL(RESSARCIMENTO_ST, 0) FROM "
                                         "ZELTA_MAT.CATEGORIA_NOTA_ENTRADA WHERE CODIGO_CATEGORIA = :C"),
                          {{QStringLiteral("C"), valorDe(Cabecalho(), "SEQUENCIAL_CATEGORIA_ENTRADA")}}, 1, banco)
            .toInt();
    if (ressarcimento == 0) {
        if (const auto r = AplicaIcmsStItem(it, banco)) {
            const char* foco = r->campo == QLatin1String("BASE_CALCULO_ICMS_ST")
                                   ? "DbEdtBaseCalculoAproveitamentoICMSST"
                               : r->campo == QLatin1String("ALIQUOTA_ICMS_ST") ? "DbEdtAliquotaAproveitamentoICMSST"
                               : r->campo == QLatin1String("VALOR_ICMS_ST")    ? "DbEdtValorAproveitamentoICMSST"
                                                                               : "DBLCBFormatoICMSST";
            recusaSt(r->texto, foco);
        }
    }

    // 7 and 8. PIS and COFINS share the situation; the typed rates and the base follow.
    CompletaPisCofinsItem(it);
}

} // namespace zelta
