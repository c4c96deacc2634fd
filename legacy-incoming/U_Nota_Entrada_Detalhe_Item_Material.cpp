// The item form's code area: the material search and what a chosen material
// brings into the item row, the supplier's own code, the receiving warehouse,
// direct application, and the lock of the value edits under an occurrence
// bulletin.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "frame/PintaCampo.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Estoque.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>

namespace zelta {

namespace {

bool emEdicao(const db::DataSet& ds) { return ds.state() == db::State::Edit || ds.state() == db::State::Insert; }

void poeCampo(db::DataSet& ds, const char* campo, const QVariant& v) {
    if (db::Field* f = ds.findField(QString::fromLatin1(campo))) f->setValue(v);
}

QVariant valorCampo(db::DataSet& ds, const char* campo) {
    const db::Field* f = ds.findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

void foca(QWidget* w) {
    if (w && w->isEnabled() && w->isVisible()) w->setFocus();
}

// An error box, the focus back on the edit, and the exit stopped.
[[noreturn]] void recusa(QWidget* edit, const QString& texto) {
    ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
    foca(edit);
    throw Abort();
}

TF_PesquisaGlobal2& pesquisaPalavra() {
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = new TF_PesquisaGlobal2(nullptr);
    return *F_PesquisaGlobal2;
}

} // namespace

void TF_Nota_Entrada_Detalhe_Item::LigaMaterial() {
    Q_Unidade.sql().setText(QStringLiteral(
        "SELECT /*PRG #1757*/ U.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO FROM ZELTA_MAT.UNIDADE_MEDIDA U "
        "WHERE EXISTS (SELECT 1 FROM ZELTA_MAT.CONVERSAO_UNIDADE C WHERE C.CODIGO_MATERIAL = :MATERIAL "
        "AND C.UNIDADE_MEDIDA_CONVERSAO = U.CODIGO_UNIDADE_MEDIDA) ORDER BY U.CODIGO_UNIDADE_MEDIDA"));
    Edit1->setReadOnly(false);
    ui::bindClick(b_fornecedor, this, &TF_Nota_Entrada_Detalhe_Item::b_fornecedorClick);
    ui::bindExit(DBEdit1, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit1Exit);
    ui::bindExit(Edit1, this, &TF_Nota_Entrada_Detalhe_Item::Edit1Exit);
    ui::bindClick(b_almoxarifado, this, &TF_Nota_Entrada_Detalhe_Item::b_almoxarifadoClick);
    ui::bindExit(DBEdit11, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit11Exit);
    // F3 opens an edit's search while the search may be used.
    for (auto [edit, botao] : {std::pair{DBEdit1, b_fornecedor}, std::pair{DBEdit11, b_almoxarifado}}) {
        ui::SpeedButton* b = botao;
        ui::bindKeyDown(edit, this, [b](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_F3 && b->isEnabled()) b->click();
        });
    }
    connect(cbTipoAplicacao, &QCheckBox::clicked, this,
            [this] { ui::runGuarded(this, [&] { cbTipoAplicacaoClick(cbTipoAplicacao); }); });
}

void TF_Nota_Entrada_Detalhe_Item::b_fornecedorClick(QObject*) {
    foca(DBEdit1);
    const qlonglong fornecedor = LeConfiguracao(QStringLiteral("utiliza_material_fornecedor")).toInt() == 1
                                     ? valorCampo(detalhe_->Cabecalho(), "CODIGO_FORNECEDOR").toLongLong()
                                     : 0;
    const bool boletim = Q_Categoria.active() && !Q_Categoria.isEmpty() &&
                         Q_Categoria.fieldByName("SOLICITAR_BOLETIM_OCORRENCIA").asInteger() == 1;
    const QString sql = item::SqlPesquisaMaterial(fornecedor, boletim);
    TF_PesquisaGlobal2& pesquisa = pesquisaPalavra();
    pesquisa.DBGrid1->onDrawCell = [this](ui::GridCell& cell) { CorGridPesquisa(cell); };
    const auto solta = qScopeGuard([&pesquisa] { pesquisa.DBGrid1->onDrawCell = nullptr; });
    const QVariant escolhido = pesquisa.Open(sql, 2, 1, 1, pgWordSearch);
    db::Query& item = detalhe_->Q_Item_Entrada;
    if (escolhido.isNull() || !emEdicao(item)) return;
    db::Field& codigo = item.fieldByName("CODIGO_MATERIAL");
    if (codigo.readOnly()) return;
    codigo.setValue(escolhido);
    DBEdit1Exit(b_fornecedor);
}

void TF_Nota_Entrada_Detalhe_Item::CorGridPesquisa(ui::GridCell& cell) {
    if (cell.selected && cell.gridFocused) {
        cell.textColor = Qt::white;
        return;
    }
    const db::Field* situacao = F_PesquisaGlobal2->Query.findField(QStringLiteral("Situação"));
    if (situacao && situacao->asString() == QLatin1String("Bloqueado")) cell.textColor = Qt::red;
}

QVariant TF_Nota_Entrada_Detalhe_Item::UnidadeCompra(const QVariant& material) const {
    // The supplier's usual unit is a proposal: when it cannot be worked out the clerk chooses.
    try {
        return db::Query::scalar(
            QStringLiteral("SELECT /*PRG #1757*/ ZELTA_MAT.F_UNIDADE_COMPRA(:SEQUENCIAL_NOTA_ENTRADA, :CODIGO_MATERIAL) FROM DUAL"),
            {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
              valorCampo(detalhe_->Cabecalho(), "SEQUENCIAL_NOTA_ENTRADA").toLongLong()},
             {QStringLiteral("CODIGO_MATERIAL"), material.toLongLong()}},
            QVariant(), DataBaseName());
    } catch (const std::exception&) {
        return {};
    }
}

void TF_Nota_Entrada_Detalhe_Item::AbreUnidades(const QVariant& material) {
    Q_Unidade.close();
    Q_Unidade.paramByName(QStringLiteral("MATERIAL")).setAsInteger(material.toInt());
    Q_Unidade.open();
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit1Exit(QObject*) {
    db::Query& item = detalhe_->Q_Item_Entrada;
    db::Query& cab = detalhe_->Cabecalho();
    const QVariant material = valorCampo(item, "CODIGO_MATERIAL");
    const bool temMaterial = !material.isNull() && !material.toString().trimmed().isEmpty();
    if (temMaterial && emEdicao(item) && RegistroAlterado(&item)) {
        // 1. The material must exist; a blocked one is only pointed out.
        db::Query m(DataBaseName());
        m.open(QStringLiteral(
                   "SELECT /*PRG #1757*/ NVL(M.NOME, M.DESCRICAO) NOME, M.SITUACAO, M.CODIGO_UNIDADE_MEDIDA, M.DESTACA_IPI_BASE_CALCULO_ICMS, "
                   "CF.CODIGO_NCM, ZELTA.SO_NUMERO(CF.CODIGO_NCM) NCM, M.ID_CLASSIFICACAO_FISCAL, "
                   "CASE WHEN EXISTS (SELECT 1 FROM ZELTA_VEN.PRODUTO P JOIN ZELTA_VEN.COMPOSICAO C "
                   "ON C.SEQUENCIAL_PRODUTO_PAI = P.SEQUENCIAL_PRODUTO WHERE P.CODIGO_MATERIAL = M.CODIGO_MATERIAL) "
                   "THEN 1 ELSE 0 END POSSUI_COMPOSICAO, "
                   "(SELECT MIN(P.DESCRICAO_EXPORTACAO) FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B "
                   "JOIN ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI ON BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV "
                   "JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO "
                   "WHERE B.SEQUENCIAL_NOTA_ENTRADA = :V_SEQ_NOTA_ENTRADA AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
                   "AND EXISTS (SELECT 1 FROM ZELTA_VEN.CONTAINER CT JOIN ZELTA_VEN.CONTAINER_PRODUTO CP "
                   "ON CP.ID_CONTAINER = CT.ID_CONTAINER WHERE CT.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO "
                   "AND CP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)) DESC_EXPORTACAO, "
                   "(SELECT MIN(P.DESCRICAO_FATURAMENTO) FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B "
                   "JOIN ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI ON BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV "
                   "JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO "
                   "WHERE B.SEQUENCIAL_NOTA_ENTRADA = :V_SEQ_NOTA_ENTRADA AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL) "
                   "DESCRICAO_FATURAMENTO "
                   "FROM ZELTA_MAT.MATERIAL M "
                   "LEFT JOIN ZELTA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL "
                   "WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL"),
               {{QStringLiteral("CODIGO_MATERIAL"), material},
                {QStringLiteral("V_SEQ_NOTA_ENTRADA"), valorCampo(item, "SEQUENCIAL_NOTA_ENTRADA")}});
        if (m.isEmpty()) recusa(DBEdit1, QStringLiteral("Código Informado não é um material cadastrado!"));
        if (m.fieldByName("SITUACAO").asString() == QLatin1String("B"))
            ui::Dialogs::messageDlg(QStringLiteral("Código informado pertence a um material Bloqueado, verifique!"),
                                    ui::mtInformation, ui::mbOK);
        // 2. Its data; an invoice with an occurrence bulletin names the item as the bulletin's product.
        QVariant nome = m.fieldByName("NOME").value();
        db::Query& bo = detalhe_->Q_BO;
        if (bo.active() && !bo.isEmpty() && bo.fieldByName("ID_BOLETIM_OCORRENCIA_DEV").asFloat() > 0) {
            const QString exportacao = m.fieldByName("DESC_EXPORTACAO").asString();
            const QString faturamento = m.fieldByName("DESCRICAO_FATURAMENTO").asString();
            if (!exportacao.isEmpty())
                nome = exportacao;
            else if (!faturamento.isEmpty())
                nome = faturamento;
        }
        poeCampo(item, "NOME_MATERIAL", nome);
        const QVariant unidade = m.fieldByName("CODIGO_UNIDADE_MEDIDA").value();
        poeCampo(item, "UNIDADE_ENTRADA", unidade);
        poeCampo(item, "DESC_UNIDADE_ENTRADA",
                 BuscaValor(QStringLiteral("ZELTA_MAT.UNIDADE_MEDIDA"), QStringLiteral("DESCRICAO"),
                            QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), unidade));
        for (const char* campo : {"DESTACA_IPI_BASE_CALCULO_ICMS", "CODIGO_NCM", "NCM", "POSSUI_COMPOSICAO",
                                  "ID_CLASSIFICACAO_FISCAL"})
            poeCampo(item, campo, m.fieldByName(QString::fromLatin1(campo)).value());
        // Boxes of a composed product come in fractions.
        if (db::Field* caixas = item.findField(QStringLiteral("QUANTIDADE_CAIXA")))
            caixas->setDisplayFormat(m.fieldByName("POSSUI_COMPOSICAO").asInteger() != 0 ? QStringLiteral(",0.00")
                                                                                        : QStringLiteral(",0"));
        // 3. The IVA layout takes the material's own CFOP, rubro, inciso, casilla and rate, and locks them.
        if (LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860) {
            const item::TParametrosIVA iva = item::ParametrosIVA(material, DataBaseName());
            if (iva.completos) {
                poeCampo(item, "CODIGO_NATUREZA_OPERACAO", iva.cfop);
                poeCampo(item, "CODIGO_SITUACAO_TRIBUTARIA", iva.rubro);
                poeCampo(item, "IVA_INCISO", iva.inciso);
                poeCampo(item, "IVA_CAIXA", iva.caixa);
                poeCampo(item, "ICMS", iva.aliquota);
                DBEdit18Exit(DBEdit1);
                for (QWidget* w : {static_cast<QWidget*>(DBEdit18), static_cast<QWidget*>(b_cfop),
                                   static_cast<QWidget*>(DBEdit20), static_cast<QWidget*>(b_STributaria)})
                    w->setEnabled(false);
                for (QWidget* w : EditsIva) w->setEnabled(false);
            } else {
                ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO! \rO Produto informado ") + material.toString() +
                                            QStringLiteral(" - ") + valorCampo(item, "NOME_MATERIAL").toString() +
                                            QStringLiteral("\r não possui Parametros IVA cadastrado para o mesmo! "
                                                           "Por favor, verifique!"),
                                        ui::mtError, ui::mbOK);
                foca(DBEdit1);
            }
        }
        // 4. and 5. The purchase unit and the units the material converts into.
        const QVariant compra = UnidadeCompra(material);
        if (item.fieldByName("CODIGO_UNIDADE_MEDIDA").isNull() && !compra.isNull())
            poeCampo(item, "CODIGO_UNIDADE_MEDIDA", compra);
        AbreUnidades(material);
        // 6. A new item starts in a warehouse of the invoice's company that stocks the material.
        if (item.state() == db::State::Insert && material.toDouble() != 0) {
            const QVariant empresa = valorCampo(cab, "CODIGO_EMPRESA");
            db::Query proprio(DataBaseName());
            proprio.open(QStringLiteral("SELECT /*PRG #1757*/ NVL(M.CODIGO_ALMOXARIFADO, -1) CODIGO_ALMOXARIFADO "
                                        "FROM ZELTA_MAT.MATERIAL M JOIN ZELTA_MAT.V_ALMOXARIFADO A "
                                        "ON A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO AND A.CODIGO_EMPRESA = :EMPRESA "
                                        "WHERE M.CODIGO_MATERIAL = :MATERIAL"),
                         {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("MATERIAL"), material}});
            if (!proprio.isEmpty()) {
                const QVariant v = proprio.fieldByName("CODIGO_ALMOXARIFADO").value();
                if (v.toInt() != -1) poeCampo(item, "CODIGO_ALMOXARIFADO", v);
            } else {
                // A warehouse without a company serves every company.
                const QVariant estoque = db::Query::scalar(
                    QStringLiteral("SELECT /*PRG #1757*/ NVL((SELECT MIN(E.CODIGO_ALMOXARIFADO) FROM ZELTA_MAT.ESTOQUE E "
                                   "JOIN ZELTA_MAT.V_ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO "
                                   "WHERE E.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND E.ATIVO = '1' "
                                   "AND NVL(A.CODIGO_EMPRESA, :EMPRESA) = :EMPRESA), M.CODIGO_ALMOXARIFADO) "
                                   "FROM ZELTA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :MATERIAL"),
                    {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("MATERIAL"), material}}, QVariant(),
                    DataBaseName());
                if (estoque.isNull() || estoque.toString().isEmpty())
                    recusa(DBEdit1, QStringLiteral("Este material não possui almoxarifado !"));
                poeCampo(item, "CODIGO_ALMOXARIFADO", estoque);
            }
            DBEdit11Exit(DBEdit1);
        }
        // 7. The company's automatic cost discount, unless the product pays PIS/COFINS by substitution.
        if (item.state() == db::State::Insert) {
            db::Query desconto(DataBaseName());
            desconto.open(QStringLiteral("SELECT /*PRG #1757*/ NVL(P.SUBSTITUICAO_PIS_COFINS, 0) SUBSTITUICAO, "
                                         "NVL(PM.DESCONTO_AUTOMATICO_CUSTO, 0) AUTOMATICO, PM.PERCENTUAL_DESCONTO_CUSTO "
                                         "FROM ZELTA_MAT.MATERIAL M "
                                         "JOIN ZELTA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
                                         "AND P.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA "
                                         "JOIN ZELTA_MAT.PARAMETRO_MATERIAIS PM ON PM.CODIGO_EMPRESA = :EMPRESA "
                                         "WHERE M.CODIGO_MATERIAL = :MATERIAL"),
                          {{QStringLiteral("EMPRESA"), valorCampo(cab, "CODIGO_EMPRESA")},
                           {QStringLiteral("MATERIAL"), material}});
            if (!desconto.isEmpty() && desconto.fieldByName("AUTOMATICO").asInteger() == 1)
                poeCampo(item, "PERCENTUAL_DESCONTO",
                         desconto.fieldByName("SUBSTITUICAO").asInteger() != 0
                             ? QVariant(0)
                             : desconto.fieldByName("PERCENTUAL_DESCONTO_CUSTO").value());
        }
        // 8. Lots and application, outside transfers.
        if (valorCampo(cab, "TRANSFERENCIA").toInt() == 0) {
            db::Query t(DataBaseName());
            t.open(QStringLiteral("SELECT /*PRG #1757*/ UTILIZA_LOTE_VALIDADE, TIPO_MATERIAL, APLICACAO_DIRETA "
                                  "FROM ZELTA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :MATERIAL"),
                   {{QStringLiteral("MATERIAL"), material}});
            const QVariant lote = t.fieldByName("UTILIZA_LOTE_VALIDADE").value();
            TabLoteValidade->setTabVisible(lote.toString() == QLatin1String("S"));
            poeCampo(item, "UTILIZA_LOTE_VALIDADE", lote);
            // A service is always a direct application.
            if (t.fieldByName("TIPO_MATERIAL").asString() == QLatin1String("S")) poeCampo(item, "APLICACAO_DIRETA", 1);
            cbTipoAplicacao->setEnabled(valorCampo(item, "APLICACAO_DIRETA").toInt() != 1);
        }
    }
    // 9. to 11. Every exit.
    VerificaAplicacaoDireta();
    AjustaForm();
    if (item.state() == db::State::Insert && TabSheet2->tabVisible()) {
        PageControl1->setActivePage(TabSheet2);
        Q_SeriePlaca.close();
    }
    const db::Field* unitario = item.findField(QStringLiteral("VALOR_UNITARIO"));
    ValorUnitarioAntigo = unitario && !unitario->isNull() ? unitario->asDecimal() : core::Decimal();
}

void TF_Nota_Entrada_Detalhe_Item::Edit1Exit(QObject*) {
    const QString codigo = Edit1->text().trimmed();
    db::Query& item = detalhe_->Q_Item_Entrada;
    if (codigo.isEmpty() || !emEdicao(item)) return;
    // 1. The supplier's code of one of its materials.
    db::Query m(DataBaseName());
    m.open(QStringLiteral("SELECT /*PRG #1757*/ NVL(M.NOME, M.DESCRICAO) NOME, M.CODIGO_MATERIAL FROM ZELTA_MAT.MATERIAL M "
                          "JOIN ZELTA_MAT.MATERIAL_FORNECEDOR MF ON MF.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
                          "WHERE MF.CODIGO_FORNECEDOR = :FORNECEDOR AND MF.CODIGO_MATERIAL_FORNECEDOR = :CODIGO"),
           {{QStringLiteral("FORNECEDOR"), valorCampo(detalhe_->Cabecalho(), "CODIGO_FORNECEDOR")},
            {QStringLiteral("CODIGO"), codigo}});
    if (m.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Código Material Fornecedor não Cadastrado !"), ui::mtError, ui::mbOK);
        foca(DBEdit1);
    } else {
        if (!item.fieldByName("CODIGO_MATERIAL").readOnly()) {
            poeCampo(item, "NOME_MATERIAL", m.fieldByName("NOME").value());
            poeCampo(item, "CODIGO_MATERIAL", m.fieldByName("CODIGO_MATERIAL").value());
        }
        poeCampo(item, "CODIGO_MATERIAL_FORNECEDOR", codigo);
        foca(DBEdit19->isVisible() ? static_cast<QWidget*>(DBEdit19) : DBEdit13);
    }
    const QVariant material = valorCampo(item, "CODIGO_MATERIAL");
    // 2. and 3. The units are proposals: a failure leaves them to the clerk.
    try {
        const QVariant unidade = BuscaValor(QStringLiteral("ZELTA_MAT.MATERIAL"), QStringLiteral("CODIGO_UNIDADE_MEDIDA"),
                                            QStringLiteral("CODIGO_MATERIAL"), QString(), material);
        poeCampo(item, "UNIDADE_ENTRADA", unidade);
        poeCampo(item, "DESC_UNIDADE_ENTRADA",
                 BuscaValor(QStringLiteral("ZELTA_MAT.UNIDADE_MEDIDA"), QStringLiteral("DESCRICAO"),
                            QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), unidade));
    } catch (const std::exception&) {
    }
    poeCampo(item, "CODIGO_MATERIAL_FORNECEDOR", codigo);
    const QVariant compra = UnidadeCompra(material);
    if (item.fieldByName("CODIGO_UNIDADE_MEDIDA").isNull() && !compra.isNull())
        poeCampo(item, "CODIGO_UNIDADE_MEDIDA", compra);
    AbreUnidades(material);
    // 4. A new item takes the material's own warehouse.
    if (item.state() == db::State::Insert && material.toDouble() != 0) {
        const QVariant almoxarifado = db::Query::scalar(
            QStringLiteral("SELECT /*PRG #1757*/ CODIGO_ALMOXARIFADO FROM ZELTA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :MATERIAL"),
            {{QStringLiteral("MATERIAL"), material}}, QVariant(), DataBaseName());
        if (almoxarifado.isNull()) recusa(DBEdit1, QStringLiteral("Este material não possui almoxarifado !"));
        poeCampo(item, "CODIGO_ALMOXARIFADO", almoxarifado);
    }
}

void TF_Nota_Entrada_Detalhe_Item::b_almoxarifadoClick(QObject*) {
    foca(DBEdit11);
    db::Query& item = detalhe_->Q_Item_Entrada;
    if (!emEdicao(item)) return;
    // Only numbers go into the text: the invoice's company and the item's material.
    const QString sql =
        QStringLiteral("SELECT /*PRG #1757*/ A.NOME \"Nome\", A.CODIGO_ALMOXARIFADO \"Código\" "
                       "FROM ZELTA_MAT.V_ALMOXARIFADO A WHERE A.CODIGO_EMPRESA = %1 "
                       "AND EXISTS (SELECT 1 FROM ZELTA_MAT.ESTOQUE E WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO "
                       "AND E.CODIGO_MATERIAL = %2 AND E.ATIVO = '1') ORDER BY A.NOME")
            .arg(valorCampo(detalhe_->Cabecalho(), "CODIGO_EMPRESA").toLongLong())
            .arg(valorCampo(item, "CODIGO_MATERIAL").toLongLong());
    if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    F_PesquisaGlobal->Query.close();
    F_PesquisaGlobal->Query.sql().setText(sql);
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant escolhido = F_PesquisaGlobal->Open();
    if (escolhido.isNull()) return;
    item.fieldByName("CODIGO_ALMOXARIFADO").setValue(escolhido);
    DBEdit11Exit(b_almoxarifado);
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit11Exit(QObject*) {
    db::Query& item = detalhe_->Q_Item_Entrada;
    if (!emEdicao(item) || !DBEdit11->isEnabled() || DBEdit11->isReadOnly()) return;
    const QVariant empresa = item.state() == db::State::Insert ? valorCampo(detalhe_->Cabecalho(), "CODIGO_EMPRESA")
                                                               : valorCampo(item, "CODIGO_EMPRESA");
    const QVariant almoxarifado = valorCampo(item, "CODIGO_ALMOXARIFADO");
    QString nome;
    if (almoxarifado.toDouble() > 0) {
        // The check shows why a warehouse is refused.
        nome = item::ValidaAlmoxarifado(valorCampo(item, "CODIGO_MATERIAL"), empresa, almoxarifado, DataBaseName());
        if (nome.isEmpty()) {
            foca(DBEdit11);
            throw Abort();
        }
    }
    poeCampo(item, "NOME_ALMOXARIFADO", nome);
}

void TF_Nota_Entrada_Detalhe_Item::cbTipoAplicacaoClick(QObject*) {
    db::Query& item = detalhe_->Q_Item_Entrada;
    // 1. Direct application stays while distribution rows hang on it.
    if (Q_Objeto_Custo_Empenho.active() && !Q_Objeto_Custo_Empenho.isEmpty() && isVisible() && !Novo) {
        if (emEdicao(item)) poeCampo(item, "APLICACAO_DIRETA", 1);
        cbTipoAplicacao->setChecked(true);
        ui::Dialogs::messageDlg(QStringLiteral("Não é possível desabilitar esta opção, pois existe uma ou mais "
                                               "distribuições financeiras relacionadas !"),
                                ui::mtError, ui::mbOK);
        throw Abort();
    }
    if (!isVisible()) return;
    // 2. The distribution tab follows the box unless the category always distributes.
    VerificaAplicacaoDireta();
    if (Q_Categoria.active() && !Q_Categoria.isEmpty() &&
        Q_Categoria.fieldByName("OBJETO_CUSTO_ITEM_NOTA_ENTRADA").asInteger() != 0) {
        TabSheet2->setTabVisible(true);
        AbreDistribuicao();
    } else if (cbTipoAplicacao->isChecked()) {
        TabSheet2->setTabVisible(true);
        AbreDistribuicao();
        DBMemo1->setEnabled(true);
        PintaCampo(DBMemo1, true);
    } else {
        TabSheet2->setTabVisible(false);
        DBMemo1->setEnabled(false);
        PintaCampo(DBMemo1, false);
        db::Query apaga(DataBaseName());
        apaga.sql().setText(QStringLiteral(
            "BEGIN DELETE /*PRG #1757*/ FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
            "AND CODIGO_MATERIAL = :MATERIAL AND NVL(CODIGO_ALMOXARIFADO, -1) = NVL(:ALMOXARIFADO, -1); COMMIT; END;"));
        apaga.paramByName(QStringLiteral("NOTA")).setValue(valorCampo(item, "SEQUENCIAL_NOTA_ENTRADA"));
        apaga.paramByName(QStringLiteral("MATERIAL")).setValue(valorCampo(item, "CODIGO_MATERIAL"));
        apaga.paramByName(QStringLiteral("ALMOXARIFADO")).setValue(valorCampo(item, "CODIGO_ALMOXARIFADO"));
        apaga.execSql();
        AbreDistribuicao();
    }
    AjustaForm();
}

void TF_Nota_Entrada_Detalhe_Item::AbreDistribuicao() {
    db::Query& item = detalhe_->Q_Item_Entrada;
    Q_Objeto_Custo_Empenho.close();
    Q_Objeto_Custo_Empenho.open({{QStringLiteral("MATERIAL"), valorCampo(item, "CODIGO_MATERIAL")},
                                 {QStringLiteral("ALMOXARIFADO"), valorCampo(item, "CODIGO_ALMOXARIFADO")},
                                 {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                                  valorCampo(detalhe_->Cabecalho(), "SEQUENCIAL_NOTA_ENTRADA")}});
    AbreViagemDespesa();
    AbreTotalCusto();
    AtualizaBotoesCusto();
}

void TF_Nota_Entrada_Detalhe_Item::VerificaAplicacaoDireta() {
    db::Query& item = detalhe_->Q_Item_Entrada;
    const QVariant material = valorCampo(item, "CODIGO_MATERIAL");
    db::Query t(DataBaseName());
    t.open(QStringLiteral("SELECT /*PRG #1757*/ TIPO_MATERIAL, NVL(APLICACAO_DIRETA, 0) APLICACAO_DIRETA "
                          "FROM ZELTA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :MATERIAL"),
           {{QStringLiteral("MATERIAL"), material}});
    if (t.isEmpty()) return;
    const QString tipo = t.fieldByName("TIPO_MATERIAL").asString();
    if (tipo == QLatin1String("P") && cbTipoAplicacao->isChecked()) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO! Não é possível selecionar a opção Aplicação Direta pois se trata "
                                               "de um produto e Aplicação Direta somente é permitido para Material e "
                                               "Serviço. Por favor verifique."),
                                ui::mtError, ui::mbOK);
        if (emEdicao(item)) poeCampo(item, "APLICACAO_DIRETA", 0);
        cbTipoAplicacao->setChecked(false);
        throw Abort();
    }
    if (tipo == QLatin1String("M") && emEdicao(item) &&
        !ExisteOrdemCompraAprovadaMaterial(material.toDouble(), valorCampo(item, "SEQUENCIAL_NOTA_ENTRADA").toDouble())) {
        if (t.fieldByName("APLICACAO_DIRETA").asInteger() == 1) {
            poeCampo(item, "APLICACAO_DIRETA", 1);
            cbTipoAplicacao->setEnabled(false);
        } else {
            cbTipoAplicacao->setEnabled(true);
        }
    }
}

bool TF_Nota_Entrada_Detalhe_Item::ExisteOrdemCompraAprovadaMaterial(double material, double nota) {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ COUNT(*) FROM ZELTA_MAT.V_ORDEM_COMPRA_ENTREGUE O "
                                            "JOIN ZELTA_MAT.ITEM_COMPRA I ON I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA "
                                            "AND I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA "
                                            "WHERE I.APROVADO = 1 AND I.CODIGO_MATERIAL = :MATERIAL "
                                            "AND O.SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                             {{QStringLiteral("MATERIAL"), material}, {QStringLiteral("NOTA"), nota}}, 0,
                             DataBaseName())
               .toInt() > 0;
}

double TF_Nota_Entrada_Detalhe_Item::QuantidadeProdutosCaixaUnitaria() {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ COUNT(PR.SEQUENCIAL_PRODUTO) \"Produto\" "
                                            "FROM ZELTA_VEN.PRODUTO PR JOIN ZELTA_MAT.MATERIAL M "
                                            "ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL "
                                            "JOIN ZELTA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
                                            "AND P.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA AND P.QUANTIDADE_CAIXA = 1 "
                                            "WHERE M.CODIGO_MATERIAL = :MATERIAL"),
                             {{QStringLiteral("MATERIAL"), valorCampo(detalhe_->Q_Item_Entrada, "CODIGO_MATERIAL")}}, 0,
                             DataBaseName())
        .toDouble();
}

void TF_Nota_Entrada_Detalhe_Item::verificaBoletimNotaEntrada() {
    if (detalhe_->solicitarBoletimOcorrencia != 1) return;
    db::Query& bo = detalhe_->Q_BO;
    const bool comBoletim = bo.active() && !bo.isEmpty();
    if (comBoletim)
        ui::Dialogs::messageDlg(QStringLiteral("Não é possível alterar o \"Valor Produtos\", pois existe Boletim de "
                                               "Ocorrencia vinculado na Nota de Entrada "),
                                ui::mtWarning, ui::mbOK);
    for (ui::DBEdit* e : {DBEdit13, DBEdit3, DBEdit14}) e->setEnabled(!comBoletim);
}

} // namespace zelta
