// The item's fixed assets: the assets a purchase ("A") or transfer ("T")
// item creates when it is first saved and rewrites on later saves, the CIAP
// instalments checked against the credit, the item saved for the asset
// tab's own work, and the existing asset a revaluation ("R") names.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item_p.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "incoming/rules/U_Nota_Entrada_Detalhe_Item_Valores.h"
#include "frame/PintaCampo.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>

namespace zelta {

using namespace item_antigo;
using bem_item::BemLido;

namespace {

using Ligacoes = QList<std::pair<QString, QVariant>>;

void executa(const QString& sql, const Ligacoes& binds) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.execSql();
}

// The asset columns INCLUIR_BEM takes after the note, quantity and item, in its order.
const char* const kArgumentosBem[] = {
    "DESCRICAO_BEM", "COMPLEMENTO_BEM", "ID_CATEGORIA_BEM", "ID_MARCA_BEM", "ID_MODELO_BEM", "VALOR_UNITARIO_ITEM",
    "VALOR_BASE_DEPRECIACAO_BEM", "VIDA_UTIL_BEM", "TAXA_DEPRECIACAO_BEM", "VALOR_DEPRECIACAO_ACUMULADA",
    "CODIGO_OBJETO_CUSTO_BEM", "ID_LOCAL_BEM", "RESPONSAVEL_BEM", "ID_BEM", "OBSERVACAO_LOCAL_BEM"};
const char* const kArgumentosCiap[] = {"VALOR_BASE_CIAP_BEM", "CREDITA_PIS", "ALIQUOTA_PIS", "CREDITA_COFINS",
                                       "ALIQUOTA_COFINS", "ID_AGREGADO", "NUMERO_PARCELA_CIAP_BEM",
                                       "VALOR_ORIGINAL_CIAP_BEM"};

} // namespace

bool TF_Nota_Entrada_Detalhe_Item::CriaBens() const {
    return controle_patrimonial == 1 &&
           (vOperacaoControlePatrimonial == QLatin1Char('A') || vOperacaoControlePatrimonial == QLatin1Char('T'));
}

bool TF_Nota_Entrada_Detalhe_Item::GerarBem() {
    if (!CriaBens()) return true;
    db::Query& it = detalhe_->Q_Item_Entrada;
    const bool dados = !valorDe(it, "DESCRICAO_BEM").toString().trimmed().isEmpty() || !valorDe(it, "ID_CATEGORIA_BEM").isNull() ||
                       !valorDe(it, "CODIGO_MARCA_BEM").toString().trimmed().isEmpty() ||
                       !valorDe(it, "CODIGO_MODELO_BEM").toString().trimmed().isEmpty() || cbGerarCIAP->isChecked();
    if (!dados) return true;
    const auto releSeriePlaca = qScopeGuard([this, &it] {
        Q_SeriePlaca.close();
        Q_SeriePlaca.open({{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), valorDe(it, "SEQUENCIAL_ITEM_ENTRADA")}});
    });
    const QVariant item = valorDe(it, "SEQUENCIAL_ITEM_ENTRADA");
    executa(QStringLiteral("BEGIN ZELTA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA_BEM(:SEQUENCIAL_ITEM_ENTRADA, :QUANTIDADE_NEW); END;"),
            {{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), item}, {QStringLiteral("QUANTIDADE_NEW"), valorDe(it, "QUANTIDADE_UND")}});
    executa(QStringLiteral("BEGIN ZELTA_MAT.PKG_ITEM_ENTRADA.EXCLUIR_BEM(:SEQUENCIAL_ITEM_ENTRADA); END;"),
            {{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), item}});
    // The code is checked, moved on when taken, and its assets written
    // while the asset table is held: two items saved at once never number
    // their assets from one code.
    db::Transaction t(it.database());
    executa(QStringLiteral("BEGIN LOCK TABLE ZELTA_FIS.BEM IN EXCLUSIVE MODE; END;"), {});
    QVariant codigo = valorDe(it, "CODIGO_BEM_INICIAL");
    // The item's assets take as many codes as its units, from the first one.
    const int unidades = std::max(1, int(decimalDe(it, "QUANTIDADE_UND").rounded(0, core::Rounding::Up).toInt64()));
    const auto tomado = [&](const QVariant& primeiro) {
        return db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ COUNT(*) FROM ZELTA_FIS.BEM WHERE CODIGO_BEM BETWEEN "
                                                ":PRIMEIRO AND :ULTIMO AND (SEQUENCIAL_ITEM_ENTRADA IS NULL OR "
                                                "SEQUENCIAL_ITEM_ENTRADA <> :ITEM)"),
                                 {{QStringLiteral("PRIMEIRO"), primeiro},
                                  {QStringLiteral("ULTIMO"), primeiro.toLongLong() + unidades - 1},
                                  {QStringLiteral("ITEM"), item}},
                                 0, DataBaseName())
                   .toInt() > 0;
    };
    if (codigo.isNull() || tomado(codigo))
        codigo = db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ DECODE(COUNT(CODIGO_BEM), 0, 1, MAX(CODIGO_BEM) + 1) "
                                                  "FROM ZELTA_FIS.BEM"),
                                   {}, 1, DataBaseName());
    QStringList nomes{QStringLiteral(":SEQUENCIAL_NOTA_ENTRADA"), QStringLiteral(":QUANTIDADE"),
                      QStringLiteral(":SEQUENCIAL_ITEM_ENTRADA")};
    Ligacoes binds{{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), valorDe(detalhe_->Cabecalho(), "SEQUENCIAL_NOTA_ENTRADA")},
                           {QStringLiteral("QUANTIDADE"), valorDe(it, "QUANTIDADE_UND")},
                           {QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), item}};
    for (const char* c : kArgumentosBem) {
        nomes << QStringLiteral(":") + QString::fromLatin1(c);
        binds.append({QString::fromLatin1(c), valorDe(it, c)});
    }
    nomes << QStringLiteral(":CODIGO_BEM_INICIAL");
    binds.append({QStringLiteral("CODIGO_BEM_INICIAL"), codigo});
    for (const char* c : kArgumentosCiap) {
        nomes << QStringLiteral(":") + QString::fromLatin1(c);
        binds.append({QString::fromLatin1(c), valorDe(it, c)});
    }
    executa(QStringLiteral("BEGIN ZELTA_MAT.PKG_ITEM_ENTRADA.INCLUIR_BEM(%1); END;").arg(nomes.join(QStringLiteral(", "))), binds);
    t.commit();
    if (emEdicao(it) && valorDe(it, "CODIGO_BEM_INICIAL") != codigo) it.fieldByName("CODIGO_BEM_INICIAL").setValue(codigo);
    leBemPatrimonio();
    return true;
}

void TF_Nota_Entrada_Detalhe_Item::leBemPatrimonio() {
    db::Query& it = detalhe_->Q_Item_Entrada;
    bemLido_ = bem_item::le(valorDe(it, "CODIGO_EMPRESA").isNull() ? valorDe(detalhe_->Cabecalho(), "CODIGO_EMPRESA")
                                                                   : valorDe(it, "CODIGO_EMPRESA"),
                            valorDe(it, "CODIGO_BEM_INICIAL"), DataBaseName());
}

void TF_Nota_Entrada_Detalhe_Item::atualizaDadosBemPatrimonio() {
    const BemLido antes = bemLido_;
    leBemPatrimonio();
    if (bemLido_.id.isNull()) return;
    // The same asset as read keeps what was read of it; a code changed since names another.
    if (antes.id == bemLido_.id) bemLido_ = antes;
    bem_item::grava(bemLido_, detalhe_->Q_Item_Entrada, DataBaseName());
}

bool TF_Nota_Entrada_Detalhe_Item::validaSomaParcelaCIAPBem() {
    const auto fim = qScopeGuard([this] { validaBaseCiap = true; });
    if (!CriaBens()) return true;
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!validaBaseCiap || valorDe(it, "GERAR_CIAP_BEM").toInt() != 1) return true;
    db::Query parcelas(DataBaseName());
    parcelas.open(QStringLiteral("SELECT /*PRG #1757*/ COUNT(*) QUANTIDADE, NVL(SUM(VALOR), 0) TOTAL_PARCELAS "
                                 "FROM ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM"),
                  {{QStringLiteral("ITEM"), valorDe(it, "SEQUENCIAL_ITEM_ENTRADA")}});
    const int quantidade = parcelas.fieldByName("QUANTIDADE").asInteger();
    const QString verifique = QStringLiteral("\nPor favor, verifique na aba CIAP dentro da aba Patrimônio!");
    const auto informa = [](const QString& texto) {
        ui::Dialogs::messageDlg(texto, ui::mtInformation, ui::mbOK);
        return false;
    };
    if (quantidade == 0) return informa(QStringLiteral("As parcelas do CIAP não foram geradas. ") + verifique);
    if (quantidade != valorDe(it, "NUMERO_PARCELA_CIAP_BEM").toInt())
        return informa(QStringLiteral("A quantidade de parcelas do CIAP não confere com o número de parcelas informado. ") +
                       verifique);
    const core::Decimal soma = db::values::toDecimal(parcelas.fieldByName("TOTAL_PARCELAS").value());
    const core::Decimal credito = decimalDe(it, "VALOR_BASE_CIAP_BEM");
    if (item::Redonda(soma, 4) != item::Redonda(credito, 4)) {
        const auto moeda = [](const core::Decimal& v) { return ui::valueText(ui::ValueKind::Money, v); };
        return informa(QStringLiteral("A Soma das parcelas do CIAP (R$ ") + moeda(soma) +
                       QStringLiteral(") não confere com o valor do Crédito (R$ ") + moeda(credito) +
                       QStringLiteral("). \nPor favor, verifique os valores na aba CIAP dentro da aba Patrimônio!"));
    }
    return true;
}

void TF_Nota_Entrada_Detalhe_Item::GravaItemPatrimonio() {
    db::Query& it = detalhe_->Q_Item_Entrada;
    const core::Decimal ciap = decimalDe(it, "VALOR_BASE_CIAP_BEM");
    const core::Decimal unitario = decimalDe(it, "VALOR_UNITARIO_ITEM");
    if (ciap >= unitario) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO! O valor ICMS unitário do CIAP ") +
                                    ui::valueText(ui::ValueKind::Money, ciap) +
                                    QStringLiteral(" (Aba Patrimônio) deve ser menor que o valor unitário do item ") +
                                    ui::valueText(ui::ValueKind::Money, unitario),
                                ui::mtError, ui::mbOK);
        zelta::abort();
    }
    // Only the detail window's checks run, not the whole save its events do.
    db::DataSet::Event antes = std::move(it.beforePost);
    db::DataSet::Event depois = std::move(it.afterPost);
    it.beforePost = nullptr;
    it.afterPost = nullptr;
    const auto restaura = qScopeGuard([&] {
        it.beforePost = std::move(antes);
        it.afterPost = std::move(depois);
        if (it.active() && it.state() == db::State::Browse && !it.isEmpty()) it.edit();
    });
    detalhe_->BeforePostItemEntrada();
    if (emEdicao(it)) it.post();
    {
        db::Transaction t(it.database());
        it.applyUpdates();
        ExcluiCiapNaGravacao();
        t.commit();
    }
    it.commitUpdates();
}

void TF_Nota_Entrada_Detalhe_Item::SpeedButton8Click(QObject*) {
    if (DBEdit29->isEnabled() && DBEdit29->isVisible()) DBEdit29->setFocus();
    if (escolheNaPesquisa(detalhe_->Q_Item_Entrada, "CODIGO_BEM", QString::fromUtf8(kSqlBensNaoBaixados), {}, 2, 1))
        DBEdit29Exit(SpeedButton8);
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit29Exit(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    const QVariant codigo = valorDe(it, "CODIGO_BEM");
    if (codigo.isNull() || !emEdicao(it)) return;
    db::Query bem(DataBaseName());
    bem.open(QStringLiteral(
                 "SELECT /*PRG #1757*/ B.ID_BEM, B.DESCRICAO, B.COMPLEMENTO, B.ID_CATEGORIA, B.ID_MARCA_BEM, B.ID_MODELO_BEM, "
                 "B.NUMERO_SERIE, B.VALOR_BASE_DEPRECIACAO, B.VIDA_UTIL, B.TAXA_DEPRECIACAO, B.VALOR_DEPRECIACAO_ACUMULADA, "
                 "B.CODIGO_OBJETO_CUSTO, B.ID_LOCAL, B.RESPONSAVEL, C.DESCRICAO DESC_CATEGORIA, MA.CODIGO_MARCA_BEM, "
                 "MA.DESCRICAO DESC_MARCA_BEM, MO.CODIGO_MODELO_BEM, MO.DESCRICAO DESC_MODELO_BEM, "
                 "O.DESCRICAO DESC_OBJETO_CUSTO, L.DESCRICAO DESC_LOCAL FROM ZELTA_FIS.BEM B "
                 "LEFT JOIN ZELTA_FIS.CATEGORIA C ON C.ID_CATEGORIA = B.ID_CATEGORIA "
                 "LEFT JOIN ZELTA_FIS.MARCA_BEM MA ON MA.ID_MARCA_BEM = B.ID_MARCA_BEM "
                 "LEFT JOIN ZELTA_FIS.MODELO_BEM MO ON MO.ID_MODELO_BEM = B.ID_MODELO_BEM "
                 "LEFT JOIN ZELTA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = B.CODIGO_OBJETO_CUSTO "
                 "LEFT JOIN ZELTA_FIS.LOCAL L ON L.ID_LOCAL = B.ID_LOCAL WHERE B.CODIGO_BEM = :CODIGO_BEM"),
             {{QStringLiteral("CODIGO_BEM"), codigo}});
    if (bem.isEmpty()) return;
    const struct {
        const char* campo;
        const char* coluna;
    } copias[] = {{"DESCRICAO_BEM", "DESCRICAO"},
                  {"ID_BEM", "ID_BEM"},
                  {"COMPLEMENTO_BEM", "COMPLEMENTO"},
                  {"ID_CATEGORIA_BEM", "ID_CATEGORIA"},
                  {"ID_MARCA_BEM", "ID_MARCA_BEM"},
                  {"ID_MODELO_BEM", "ID_MODELO_BEM"},
                  {"NUMERO_SERIE_BEM", "NUMERO_SERIE"},
                  {"VALOR_BASE_DEPRECIACAO_BEM", "VALOR_BASE_DEPRECIACAO"},
                  {"VIDA_UTIL_BEM", "VIDA_UTIL"},
                  {"TAXA_DEPRECIACAO_BEM", "TAXA_DEPRECIACAO"},
                  {"VALOR_DEPRECIACAO_ACUMULADA", "VALOR_DEPRECIACAO_ACUMULADA"},
                  {"CODIGO_OBJETO_CUSTO_BEM", "CODIGO_OBJETO_CUSTO"},
                  {"ID_LOCAL_BEM", "ID_LOCAL"},
                  {"RESPONSAVEL_BEM", "RESPONSAVEL"},
                  {"DESC_CATEGORIA", "DESC_CATEGORIA"},
                  {"CODIGO_MARCA_BEM", "CODIGO_MARCA_BEM"},
                  {"DESC_MARCA_BEM", "DESC_MARCA_BEM"},
                  {"CODIGO_MODELO_BEM", "CODIGO_MODELO_BEM"},
                  {"DESC_MODELO_BEM", "DESC_MODELO_BEM"},
                  {"DESC_OBJETO_CUSTO", "DESC_OBJETO_CUSTO"},
                  {"DESC_LOCAL", "DESC_LOCAL"}};
    for (const auto& c : copias)
        if (db::Field* f = it.findField(QString::fromLatin1(c.campo))) f->setValue(bem.fieldByName(c.coluna).value());
}

void TF_Nota_Entrada_Detalhe_Item::SpeedButton7Click(QObject*) {
    if (escolheNaPesquisa(detalhe_->Q_Item_Entrada, "CODIGO_OBJETO_CUSTO_BEM",
                          QStringLiteral("SELECT /*PRG #1757*/ DESCRICAO \"Objeto Custo\", CODIGO_OBJETO_CUSTO \"Código\" "
                                         "FROM ZELTA_GER.OBJETO_CUSTO WHERE ATIVO = 1 ORDER BY DESCRICAO"),
                          {}, 2, 1))
        DBEdit23Exit(b_objeto_custo_bem);
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit23Exit(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    const QVariant codigo = valorDe(it, "CODIGO_OBJETO_CUSTO_BEM");
    if (codigo.isNull() || !emEdicao(it)) return;
    if (db::Field* f = it.findField(QStringLiteral("DESC_OBJETO_CUSTO")))
        f->setValue(db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ DESCRICAO FROM ZELTA_GER.OBJETO_CUSTO "
                                                     "WHERE CODIGO_OBJETO_CUSTO = :CODIGO AND ATIVO = 1"),
                                      {{QStringLiteral("CODIGO"), codigo}}, QString(), DataBaseName()));
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit22Exit(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!emEdicao(it)) return;
    db::Query c(DataBaseName());
    c.open(QStringLiteral("SELECT /*PRG #1757*/ CALCULAR_DEPRECIACAO, NVL(TAXA_DEPRECIACAO, 0) TAXA_DEPRECIACAO, VIDA_UTIL, "
                          "DESCRICAO FROM ZELTA_FIS.CATEGORIA WHERE ID_CATEGORIA = :ID_CATEGORIA"),
           {{QStringLiteral("ID_CATEGORIA"), valorDe(it, "ID_CATEGORIA_BEM")}});
    const bool achou = !c.isEmpty();
    it.fieldByName("DESC_CATEGORIA").setValue(achou ? c.fieldByName("DESCRICAO").value() : QVariant(QString()));
    const int calcula = achou ? c.fieldByName("CALCULAR_DEPRECIACAO").asInteger() : 0;
    it.fieldByName("CALCULAR_DEPRECIACAO").setAsInteger(calcula);
    tsDepreciacao->setTabVisible(calcula == 1);
    if (calcula != 1) return;
    // The category's own rate decides the life (in years) and locks both.
    const core::Decimal taxa = decimalDe(c, "TAXA_DEPRECIACAO");
    if (!taxa.isZero()) {
        it.fieldByName("TAXA_DEPRECIACAO_BEM").setAsDecimal(taxa);
        it.fieldByName("VIDA_UTIL_BEM").setAsDecimal(core::Decimal(100).divided(taxa, 2, core::Rounding::HalfUp));
    }
    for (ui::DBEdit* e : {DBEditVidaUtil, DBEditTaxaDepreciacao}) {
        e->setEnabled(taxa.isZero());
        PintaCampo(e, taxa.isZero());
    }
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit31Exit(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!emEdicao(it)) return;
    const core::Decimal taxa = decimalDe(it, "TAXA_DEPRECIACAO_BEM");
    it.fieldByName("VIDA_UTIL_BEM")
        .setAsDecimal(taxa.isZero() ? core::Decimal() : core::Decimal(100).divided(taxa, 2, core::Rounding::HalfUp));
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit34Enter(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    // The proposal counts every company's codes.
    if (DBEdit34->text().trimmed().isEmpty() && emEdicao(it))
        it.fieldByName("CODIGO_BEM_INICIAL")
            .setValue(db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ DECODE(COUNT(CODIGO_BEM), 0, 1, MAX(CODIGO_BEM) + 1) "
                                                       "PROXIMO FROM ZELTA_FIS.BEM"),
                                        {}, 1, DataBaseName()));
    codBemNew = DBEdit34->text().trimmed();
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit34Exit(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    codBemNew = valorDe(it, "CODIGO_BEM_INICIAL").toString();
    // Free in the company: the item's own assets do not count.
    const QVariant empresa = valorDe(it, "CODIGO_EMPRESA").isNull() ? valorDe(detalhe_->Cabecalho(), "CODIGO_EMPRESA")
                                                                     : valorDe(it, "CODIGO_EMPRESA");
    const int usados = codBemNew.isEmpty() ? 0
                                           : db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ COUNT(*) FROM ZELTA_FIS.BEM "
                                                                              "WHERE CODIGO_BEM = :CODIGO AND CODIGO_EMPRESA = "
                                                                              ":EMPRESA AND NVL(SEQUENCIAL_ITEM_ENTRADA, -1) <> :ITEM"),
                                                               {{QStringLiteral("CODIGO"), valorDe(it, "CODIGO_BEM_INICIAL")},
                                                                {QStringLiteral("EMPRESA"), empresa},
                                                                {QStringLiteral("ITEM"), valorDe(it, "SEQUENCIAL_ITEM_ENTRADA")}},
                                                               0, DataBaseName())
                                                 .toInt();
    if (usados > 0) {
        ui::Dialogs::messageDlg(QStringLiteral("O Código do Bem informado já existe! Por favor verifique"), ui::mtInformation,
                                ui::mbOK);
        if (DBEdit34->isVisible() && DBEdit34->isEnabled()) DBEdit34->setFocus();
        zelta::abort();
    }
    if (codBemNew != codBemOld && it.state() == db::State::Edit) {
        GravaItemPatrimonio();
        Q_SeriePlaca.close();
        Q_SeriePlaca.open({{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), valorDe(it, "SEQUENCIAL_ITEM_ENTRADA")}});
    }
}

void TF_Nota_Entrada_Detalhe_Item::LigaSeriesLocalizacao() {
    Q_SeriePlaca.beforeInsert = [](db::DataSet&) { zelta::abort(); };
    Q_SeriePlaca.beforeDelete = [](db::DataSet&) { zelta::abort(); };
    Q_SeriePlaca.beforePost = [this](db::DataSet& ds) {
        ds.fieldByName("SEQUENCIAL_ITEM_ENTRADA").setValue(valorDe(detalhe_->Q_Item_Entrada, "SEQUENCIAL_ITEM_ENTRADA"));
    };
    Q_SeriePlaca.afterPost = [this](db::DataSet&) {
        {
            db::Transaction t(Q_SeriePlaca.database());
            Q_SeriePlaca.applyUpdates();
            t.commit();
        }
        Q_SeriePlaca.commitUpdates();
    };
    pcPatrimonio->onChange = [this](QObject* sender) { pcPatrimonioChange(sender); };
    const auto anterior = Q_Localizacao_Bem.afterPost;
    Q_Localizacao_Bem.afterPost = [this, anterior](db::DataSet& ds) {
        if (anterior) anterior(ds);
        VerificaQuantidadeLocalizacao();
    };
}

void TF_Nota_Entrada_Detalhe_Item::pcPatrimonioChange(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    const bool fechada = valorDe(detalhe_->Cabecalho(), "SITUACAO").toString() == QLatin1String("F");
    if (pcPatrimonio->activePage() == tsSeriePlaca) {
        const auto abre = [this, &it] {
            Q_SeriePlaca.close();
            Q_SeriePlaca.open({{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), valorDe(it, "SEQUENCIAL_ITEM_ENTRADA")}});
        };
        abre();
        if (Q_SeriePlaca.isEmpty() && emEdicao(it)) {
            GravaItemPatrimonio();
            abre();
        }
        DBGridSeriePlaca->setReadOnly(fechada);
    } else if (pcPatrimonio->activePage() == tsCIAP) {
        const bool corrige = !fechada && vOperacaoControlePatrimonial == QLatin1Char('T');
        DBGridCiap->columns().at(3)->setReadOnly(!corrige);
        DBGridCiap->setReadOnly(!corrige);
    }
}

void TF_Nota_Entrada_Detalhe_Item::VerificaQuantidadeLocalizacao() {
    // An item without a purchase quantity yet has nothing to exceed.
    const QVariant compra = valorDe(detalhe_->Q_Item_Entrada, "QUANTIDADE_CONVERSAO");
    const core::Decimal soma = db::values::toDecimal(qtde_objeto());
    if (!compra.isNull() && soma > 0 && soma > db::values::toDecimal(compra)) {
        ui::Dialogs::messageDlg(QStringLiteral("A soma das quantidades não poderá ultrapassar a quantidade Compra do Item da Nota! "),
                                ui::mtError, ui::mbOK);
        if (DBGridLocalizacao->isVisible()) DBGridLocalizacao->setFocus();
    }
}

void TF_Nota_Entrada_Detalhe_Item::SpeedButton6Click(QObject*) {
    // The list's second column, the employee's name, is what the asset keeps.
    escolheNaPesquisa(detalhe_->Q_Item_Entrada, "RESPONSAVEL_BEM",
                      QStringLiteral("SELECT /*PRG #1757*/ CODIGO_FUNCIONARIO \"Código\", NOME \"Nome\" "
                                     "FROM ZELTA_RH.FUNCIONARIO ORDER BY NOME"),
                      {}, 2, 2);
}

} // namespace zelta
