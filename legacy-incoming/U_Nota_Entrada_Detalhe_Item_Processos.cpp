// The amounts of an earlier incoming item's pension retention that a REINF
// process suspension keeps back, kind by kind.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item_Processos.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Values.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>

namespace zelta {

namespace {

// The suspensions of the company's processes, with what the rows show of them.
constexpr const char* kSuspensoes =
    "SELECT /*PRG #1757*/ S.ID_REINF_PROCESSO_SUSPENSAO \"ID\", P.NUMERO_PROCESSO \"Numero Processo\", "
    "S.DESCRICAO_INDICATIVO \"Indicativo Suspensão\", "
    "DECODE(P.CODIGO_TIPO_PROCESSO, 1, 'Administrativo', 2, 'Judicial') \"Tipo Processo\", "
    "P.INICIO_VALIDADE \"Inicio Validade\", P.FIM_VALIDADE \"Fim Validade\" "
    "FROM ZELTA_FIS.REINF_PROCESSO P, ZELTA_FIS.REINF_PROCESSO_SUSPENSAO S "
    "WHERE S.ID_REINF_PROCESSO = P.ID_REINF_PROCESSO AND P.CODIGO_EMPRESA = :EMPRESA";

} // namespace

TF_Nota_Entrada_Detalhe_Item_Processos::TF_Nota_Entrada_Detalhe_Item_Processos(QWidget* owner, double sequencialItem,
                                                                               const QString& tipo, double empresa)
    : TF_Single_Form5(owner),
      Q_Processos(DataBaseName(), QStringLiteral("Q_Processos")),
      DS_Processos(QStringLiteral("DS_Processos"), &Q_Processos),
      item_(sequencialItem),
      tipo_(tipo),
      empresa_(empresa) {
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_Processos"));
    setCaption(QStringLiteral("Valores não retidos por Processos Administrativos/Judiciais"));
    Q_Processos.sql().setText(QStringLiteral(
        "SELECT /*PRG #1757*/ IP.ID_ITEM_ENTRADA_PROCESSO, IP.SEQUENCIAL_ITEM_ENTRADA, IP.TIPO, "
        "IP.ID_REINF_PROCESSO_SUSPENSAO, P.NUMERO_PROCESSO, "
        "DECODE(P.CODIGO_TIPO_PROCESSO, 1, 'Administrativo', 2, 'Judicial') TIPO_PROCESSO, S.CODIGO_SUSPENSAO, "
        "S.DESCRICAO_INDICATIVO, S.DATA_DECISAO, IP.VALOR "
        "FROM ZELTA_MAT.ITEM_ENTRADA_PROCESSO IP "
        "LEFT JOIN ZELTA_FIS.REINF_PROCESSO_SUSPENSAO S ON S.ID_REINF_PROCESSO_SUSPENSAO = IP.ID_REINF_PROCESSO_SUSPENSAO "
        "LEFT JOIN ZELTA_FIS.REINF_PROCESSO P ON P.ID_REINF_PROCESSO = S.ID_REINF_PROCESSO "
        "WHERE IP.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA AND IP.TIPO = :TIPO "
        "ORDER BY IP.ID_ITEM_ENTRADA_PROCESSO"));
    Upd_Processos.insertSQL().setText(QStringLiteral(
        "INSERT /*PRG #1757*/ INTO ZELTA_MAT.ITEM_ENTRADA_PROCESSO (ID_ITEM_ENTRADA_PROCESSO, SEQUENCIAL_ITEM_ENTRADA, "
        "TIPO, ID_REINF_PROCESSO_SUSPENSAO, NUMERO_PROCESSO, VALOR) VALUES (:ID_ITEM_ENTRADA_PROCESSO, "
        ":SEQUENCIAL_ITEM_ENTRADA, :TIPO, :ID_REINF_PROCESSO_SUSPENSAO, :NUMERO_PROCESSO, :VALOR)"));
    Upd_Processos.modifySQL().setText(QStringLiteral(
        "UPDATE /*PRG #1757*/ ZELTA_MAT.ITEM_ENTRADA_PROCESSO SET ID_REINF_PROCESSO_SUSPENSAO = "
        ":ID_REINF_PROCESSO_SUSPENSAO, NUMERO_PROCESSO = :NUMERO_PROCESSO, VALOR = :VALOR, TIPO = :TIPO, "
        "SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA WHERE ID_ITEM_ENTRADA_PROCESSO = :OLD_ID_ITEM_ENTRADA_PROCESSO"));
    Upd_Processos.deleteSQL().setText(QStringLiteral(
        "DELETE /*PRG #1757*/ FROM ZELTA_MAT.ITEM_ENTRADA_PROCESSO WHERE ID_ITEM_ENTRADA_PROCESSO = "
        ":OLD_ID_ITEM_ENTRADA_PROCESSO"));
    Q_Processos.setCachedUpdates(true);
    Q_Processos.setUpdateObject(&Upd_Processos);
    Q_Processos.setKeyFields(QStringLiteral("ID_ITEM_ENTRADA_PROCESSO"));
    Q_Processos.onNewRecord = [this](db::DataSet& ds) {
        ds.fieldByName("ID_ITEM_ENTRADA_PROCESSO")
            .setAsFloat(ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_ITEM_ENTRADA_PROCESSO")));
        ds.fieldByName("SEQUENCIAL_ITEM_ENTRADA").setAsFloat(item_);
        ds.fieldByName("TIPO").setAsString(tipo_);
    };
    // A process keeps back an amount: a row with a process and no amount is refused.
    Q_Processos.beforePost = [](db::DataSet& ds) {
        const db::Field& valor = ds.fieldByName("VALOR");
        if (!ds.fieldByName("ID_REINF_PROCESSO_SUSPENSAO").isNull() && (valor.isNull() || valor.asDecimal() <= 0)) {
            ui::Dialogs::messageDlg(QStringLiteral("O valor retido não foi informado"), ui::mtError, ui::mbOK);
            throw Abort();
        }
    };
    // Each change reaches the table at once.
    const auto grava = [this](db::DataSet&) {
        Q_Processos.applyUpdates();
        Q_Processos.commitUpdates();
        Totaliza();
    };
    Q_Processos.afterPost = grava;
    Q_Processos.afterDelete = grava;
    Q_Processos.afterOpen = [](db::DataSet& ds) {
        if (db::Field* f = ds.findField(QStringLiteral("VALOR"))) f->setDisplayFormat(QStringLiteral("###,###,##0.00"));
        if (db::Field* f = ds.findField(QStringLiteral("DATA_DECISAO"))) f->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    };

    grdProcessos = new ui::DataGrid(QStringLiteral("grdProcessos"), this);
    grdProcessos->setDataSource(&DS_Processos);
    for (const auto& [campo, titulo, largura] :
         {std::tuple{"NUMERO_PROCESSO", "Número Processo", 150}, std::tuple{"TIPO_PROCESSO", "Tipo Processo", 110},
          std::tuple{"CODIGO_SUSPENSAO", "Cód. Suspensão", 100}, std::tuple{"DESCRICAO_INDICATIVO", "Indicativo", 160},
          std::tuple{"DATA_DECISAO", "Data Decisão", 90}, std::tuple{"VALOR", "Valor", 100}}) {
        ui::GridColumn* c = grdProcessos->addColumn(QStringLiteral("col") + QString::fromLatin1(campo),
                                                    QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
        c->setReadOnly(QLatin1String(campo) != QLatin1String("VALOR"));
    }
    ClientLayout()->addWidget(grdProcessos, 1);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    ClientLayout()->addWidget(lblTotal);
    btnAdiciona = AdicionaBotao(QStringLiteral("btnAdiciona"), QStringLiteral("Adiciona"));
    btnProcesso = AdicionaBotao(QStringLiteral("btnProcesso"), QStringLiteral("Processo"), QStringLiteral("Escolher o processo"));
    btnExclui = AdicionaBotao(QStringLiteral("btnExclui"), QStringLiteral("Exclui"));
    ui::bindClick(btnAdiciona, this, [this](QObject*) { Adiciona(); });
    ui::bindClick(btnProcesso, this, [this](QObject*) { PesquisaProcesso(); });
    ui::bindClick(btnExclui, this, [this](QObject*) { Exclui(); });
    Q_Processos.open({{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), item_}, {QStringLiteral("TIPO"), tipo_}});
    Totaliza();
    resize(760, 360);
}

core::Decimal TF_Nota_Entrada_Detalhe_Item_Processos::valorTotalDosProcessos() const {
    core::Decimal total;
    if (!Q_Processos.active()) return total;
    const db::Field* valor = Q_Processos.findField(QStringLiteral("VALOR"));
    for (int i = 0; valor && i < Q_Processos.rowCount(); ++i) {
        const db::DataSet::RowScope linha(Q_Processos, i);
        if (!valor->isNull()) total += valor->asDecimal();
    }
    return total;
}

void TF_Nota_Entrada_Detalhe_Item_Processos::Totaliza() {
    lblTotal->setText(QStringLiteral("Total R$ ") + core::formatFloat(QStringLiteral(",0.00"), valorTotalDosProcessos()));
}

void TF_Nota_Entrada_Detalhe_Item_Processos::Adiciona() {
    if (Q_Processos.state() != db::State::Browse) Q_Processos.post();
    Q_Processos.append();
    PesquisaProcesso();
}

void TF_Nota_Entrada_Detalhe_Item_Processos::PesquisaProcesso() {
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    const QVariant escolhido = F_PesquisaGlobal5->Open(QString::fromUtf8(kSuspensoes),
                                                       {{QStringLiteral("EMPRESA"), empresa_}}, 1, 2, 1, pgWordSearch,
                                                       QString());
    if (escolhido.isNull()) {
        // The row just added goes with the cancelled choice.
        if (Q_Processos.state() == db::State::Insert) Q_Processos.cancel();
        return;
    }
    db::Query s(DataBaseName());
    s.open(QStringLiteral("SELECT /*PRG #1757*/ P.NUMERO_PROCESSO, "
                          "DECODE(P.CODIGO_TIPO_PROCESSO, 1, 'Administrativo', 2, 'Judicial') TIPO_PROCESSO, "
                          "S.CODIGO_SUSPENSAO, S.DESCRICAO_INDICATIVO, S.DATA_DECISAO "
                          "FROM ZELTA_FIS.REINF_PROCESSO P, ZELTA_FIS.REINF_PROCESSO_SUSPENSAO S "
                          "WHERE S.ID_REINF_PROCESSO = P.ID_REINF_PROCESSO AND S.ID_REINF_PROCESSO_SUSPENSAO = :ID"),
           {{QStringLiteral("ID"), escolhido}});
    if (s.isEmpty()) return;
    if (Q_Processos.state() == db::State::Browse) {
        if (Q_Processos.isEmpty()) return;
        Q_Processos.edit();
    }
    Q_Processos.fieldByName("ID_REINF_PROCESSO_SUSPENSAO").setValue(escolhido);
    for (const char* c : {"NUMERO_PROCESSO", "TIPO_PROCESSO", "CODIGO_SUSPENSAO", "DESCRICAO_INDICATIVO", "DATA_DECISAO"})
        Q_Processos.fieldByName(QString::fromLatin1(c)).setValue(s.fieldByName(QString::fromLatin1(c)).value());
}

void TF_Nota_Entrada_Detalhe_Item_Processos::Exclui() {
    if (Q_Processos.state() == db::State::Insert) {
        Q_Processos.cancel();
        return;
    }
    if (!Q_Processos.active() || Q_Processos.isEmpty()) return;
    Q_Processos.del();
}

} // namespace zelta
