/*
 * Edits the transport data of one load. The controls built in the constructor all reach the record
 * through DS_Romaneio, which has no dataset until FormShow connects MainTable. Five code fields
 * have an exit handler, and each goes through Descreve, which looks the code up and writes its
 * description into the same record. Grava stamps a changed freight value with user and time before
 * it stores the record. F_Faturamento, which may be null, supplies the freight permission and the
 * parameters, and receives flags about the save in progress.
 */
#include "billing/U_Faturamento_Detalhe_Romaneio.h"

#include "billing/U_Faturamento.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>

namespace zelta {

// QPointer turns null by itself when the form is destroyed, so test it before each use.
QPointer<TF_Faturamento_Detalhe_Romaneio> F_Faturamento_Detalhe_Romaneio;

namespace {

// A largura of 0, the default, leaves the width unlimited; a positive one is a maximum, not a
// fixed size.
ui::DBEdit* edit(const QString& nome, const QString& campo, db::DataSource& fonte, QWidget* pai, int largura = 0) {
    auto* e = new ui::DBEdit(nome, pai);
    e->setDataSource(&fonte);
    e->setDataField(campo);
    if (largura > 0) e->setMaximumWidth(largura);
    return e;
}

ui::DBText* texto(const QString& nome, const QString& campo, db::DataSource& fonte, QWidget* pai) {
    auto* t = new ui::DBText(nome, pai);
    t->setDataSource(&fonte);
    t->setDataField(campo);
    return t;
}

// A code with its description beside it.
QWidget* linha(QWidget* pai, QWidget* codigo, QWidget* descricao) {
    // The layout takes both widgets over as children of w, although they were created on another
    // parent. The description gets the stretch and so the spare width; it may be null, which
    // leaves the code alone in the row.
    auto* w = new QWidget(pai);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(codigo);
    if (descricao) l->addWidget(descricao, 1);
    return w;
}

} // namespace

TF_Faturamento_Detalhe_Romaneio::TF_Faturamento_Detalhe_Romaneio(QWidget* owner)
    : TF_DetailGrid2(owner), DS_Romaneio(QStringLiteral("DS_Romaneio")) {
    setObjectName(QStringLiteral("F_Faturamento_Detalhe_Romaneio"));
    setCaption(QStringLiteral("Detalhes Romaneio"));
    resize(620, 520);

    auto* corpo = new QWidget(this);
    auto* campos = new QFormLayout(corpo);
    DBEdit1 = edit(QStringLiteral("DBEdit1"), QStringLiteral("PLACA_VEICULO"), DS_Romaneio, corpo, 100);
    DBEdit2 = edit(QStringLiteral("DBEdit2"), QStringLiteral("UF_PLACA"), DS_Romaneio, corpo, 40);
    campos->addRow(QStringLiteral("Placa / UF"), linha(corpo, DBEdit1, DBEdit2));
    DBEdit6 = edit(QStringLiteral("DBEdit6"), QStringLiteral("NUMERO_LACRE"), DS_Romaneio, corpo);
    campos->addRow(QStringLiteral("Lacre"), DBEdit6);
    DBEdit3 = edit(QStringLiteral("DBEdit3"), QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), DS_Romaneio, corpo, 90);
    DBText_Transportadora = texto(QStringLiteral("DBText_Transportadora"), QStringLiteral("RAZAO_SOCIAL"), DS_Romaneio, corpo);
    campos->addRow(QStringLiteral("Transportadora"), linha(corpo, DBEdit3, DBText_Transportadora));
    rgModalidadeFrete = new ui::DBRadioGroup(QStringLiteral("rgModalidadeFrete"), QStringLiteral("Modalidade do Frete"), corpo);
    // Labels and stored values pair up by position, so both lists must change together. The sixth
    // label stores "9", not its index 5.
    rgModalidadeFrete->setItems({QStringLiteral("0 - Emitente (CIF)"), QStringLiteral("1 - Destinatário (FOB)"),
                                 QStringLiteral("2 - Terceiros"), QStringLiteral("3 - Próprio Remetente"),
                                 QStringLiteral("4 - Próprio Destinatário"), QStringLiteral("9 - Sem Frete")},
                                {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                 QStringLiteral("4"), QStringLiteral("9")});
    rgModalidadeFrete->setDataSource(&DS_Romaneio);
    rgModalidadeFrete->setDataField(QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    campos->addRow(rgModalidadeFrete);
    DBEdit4 = edit(QStringLiteral("DBEdit4"), QStringLiteral("QUANTIDADE_GANCHO"), DS_Romaneio, corpo, 90);
    campos->addRow(QStringLiteral("Ganchos"), DBEdit4);
    DBEdit5 = edit(QStringLiteral("DBEdit5"), QStringLiteral("ID_PESAGEM"), DS_Romaneio, corpo, 90);
    DBText_Pesagem = texto(QStringLiteral("DBText_Pesagem"), QStringLiteral("DESCRICAO_PESAGEM"), DS_Romaneio, corpo);
    campos->addRow(QStringLiteral("Pesagem"), linha(corpo, DBEdit5, DBText_Pesagem));
    edtPedidoCTe = edit(QStringLiteral("edtPedidoCTe"), QStringLiteral("ID_CTE_PEDIDO"), DS_Romaneio, corpo, 90);
    campos->addRow(QStringLiteral("Pedido CT-e"), edtPedidoCTe);
    DBEdit7 = edit(QStringLiteral("DBEdit7"), QStringLiteral("CODIGO_MOTORISTA"), DS_Romaneio, corpo, 90);
    DBText_Motorista = texto(QStringLiteral("DBText_Motorista"), QStringLiteral("MOTORISTA_NOME"), DS_Romaneio, corpo);
    campos->addRow(QStringLiteral("Motorista"), linha(corpo, DBEdit7, DBText_Motorista));
    DBEdit8 = edit(QStringLiteral("DBEdit8"), QStringLiteral("CODIGO_VEICULO"), DS_Romaneio, corpo, 90);
    DBText_Veiculo = texto(QStringLiteral("DBText_Veiculo"), QStringLiteral("VEICULO_DESCRICAO"), DS_Romaneio, corpo);
    campos->addRow(QStringLiteral("Veículo"), linha(corpo, DBEdit8, DBText_Veiculo));
    DBEdit9 = edit(QStringLiteral("DBEdit9"), QStringLiteral("CODIGO_SETOR_ENTREGA"), DS_Romaneio, corpo, 90);
    DBText_Setor = texto(QStringLiteral("DBText_Setor"), QStringLiteral("DESCRICAO_SETOR_ENTREGA"), DS_Romaneio, corpo);
    campos->addRow(QStringLiteral("Setor de Entrega"), linha(corpo, DBEdit9, DBText_Setor));
    DBEdit10 = edit(QStringLiteral("DBEdit10"), QStringLiteral("ID_TIPO_OPERACAO_TRANSP"), DS_Romaneio, corpo, 90);
    campos->addRow(QStringLiteral("Tipo Operação"), DBEdit10);

    // The freight value and its justification are children of this box, so the one setEnabled call
    // in FormShow switches both.
    gbFrete = new QGroupBox(QStringLiteral("Frete"), corpo);
    gbFrete->setObjectName(QStringLiteral("gbFrete"));
    auto* frete = new QFormLayout(gbFrete);
    edtFrete = edit(QStringLiteral("edtFrete"), QStringLiteral("FRETE"), DS_Romaneio, gbFrete, 120);
    frete->addRow(QStringLiteral("Valor do Frete"), edtFrete);
    DBMemo_Justificativa = new ui::DBMemo(QStringLiteral("DBMemo_Justificativa"), gbFrete);
    DBMemo_Justificativa->setDataSource(&DS_Romaneio);
    DBMemo_Justificativa->setDataField(QStringLiteral("JUSTIFICATIVA_ALTERACAO_FRETE"));
    DBMemo_Justificativa->setMaximumHeight(70);
    frete->addRow(QStringLiteral("Justificativa"), DBMemo_Justificativa);
    campos->addRow(gbFrete);
    ClientLayout()->addWidget(corpo, 1);

    // Only codes that have a description field to fill are bound here. A new code field with a
    // description needs its own handler and a line in this block.
    ui::bindExit(DBEdit3, this, &TF_Faturamento_Detalhe_Romaneio::DBEdit3Exit);
    ui::bindExit(DBEdit5, this, &TF_Faturamento_Detalhe_Romaneio::DBEdit5Exit);
    ui::bindExit(DBEdit7, this, &TF_Faturamento_Detalhe_Romaneio::DBEdit7Exit);
    ui::bindExit(DBEdit8, this, &TF_Faturamento_Detalhe_Romaneio::DBEdit8Exit);
    ui::bindExit(DBEdit9, this, &TF_Faturamento_Detalhe_Romaneio::DBEdit9Exit);
    fireCreate();
}

void TF_Faturamento_Detalhe_Romaneio::FormShow(QObject* sender) {
    // Until this line the bound controls have no record behind them. It runs before the base
    // FormShow, so the base class already finds them connected.
    DS_Romaneio.setDataSet(MainTable);
    FirstTabField = DBEdit1;
    // With no billing window, or with its freight flag off, the freight box stays disabled; Grava
    // tests the same flag before stamping.
    const bool fechaFrete = F_Faturamento && F_Faturamento->frete;
    gbFrete->setEnabled(fechaFrete);
    // The parameter is read only when the query is open, and only the value 1 enables the
    // operation type. A missing window or a closed query leaves the field disabled.
    const bool multiCTe = F_Faturamento && F_Faturamento->Q_Parametros.active() &&
                          F_Faturamento->Q_Parametros.fieldByName(QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE")).asInteger() == 1;
    DBEdit10->setEnabled(multiCTe);
    TF_DetailGrid2::FormShow(sender);
}

void TF_Faturamento_Detalhe_Romaneio::FormClose(QObject* sender, ui::CloseAction& action) {
    // A save offered on closing is a save of this editor.
    if (F_Faturamento) F_Faturamento->grava_romaneio = true;
    TF_DetailGrid2::FormClose(sender, action);
}

void TF_Faturamento_Detalhe_Romaneio::Grava() {
    // Has to precede the freight test below, so that any change it makes to the record is taken
    // into account. An exception from it leaves before the billing window's flags are touched.
    ExecutaOnExit();
    TF_Faturamento* faturamento = F_Faturamento;
    if (faturamento) faturamento->grava_romaneio = true;
    // Lowers the flag on every way out, including an exception from GravaRegistro, so it cannot
    // stay raised after a failed save.
    const auto fim = qScopeGuard([faturamento] {
        if (faturamento) faturamento->GravandoFreteRomaneio = false;
    });
    if (faturamento && faturamento->frete && MainTable &&
        (MainTable->state() == db::State::Edit || MainTable->state() == db::State::Insert)) {
        db::Field& valor = MainTable->fieldByName(QStringLiteral("FRETE"));
        // Going from null to a value or back counts as a change, even null to 0. Two non-null
        // values are compared as numbers: 150 to 180 is a change, 150 to 150 is not, and null to
        // null is not either.
        const bool mudou = valor.value().isNull() != valor.oldValue().isNull() ||
                           (!valor.isNull() && valor.asFloat() != valor.oldValue().toDouble());
        if (mudou) {
            // Raised before GravaRegistro and still up while it runs, because the guard acts only
            // when Grava ends. User and time go into the same record as the new freight, so they
            // are stored together with it.
            faturamento->GravandoFreteRomaneio = true;
            MainTable->fieldByName(QStringLiteral("USUARIO_FECHAMENTO_FRETE")).setAsString(UsuarioAtual());
            MainTable->fieldByName(QStringLiteral("DATA_FECHAMENTO_FRETE")).setAsDateTime(DataHoraServidor());
        }
    }
    // Runs whether or not the freight changed; the block above only adds the stamp.
    GravaRegistro();
}

namespace {

// The description of a typed code into its field; an unknown code is refused
// with `erro` and its description cleared.
void Descreve(db::Query* tabela, const QString& campoCodigo, const QString& campoDescricao, const QString& sql,
              const QString& erro) {
    if (!tabela || !tabela->active()) return;
    db::Field& codigo = tabela->fieldByName(campoCodigo);
    db::Field& descricao = tabela->fieldByName(campoDescricao);
    // An empty code is allowed: a value of only spaces counts as empty too, the old description is
    // removed, and neither query nor warning follows.
    if (codigo.isNull() || codigo.asString().trimmed().isEmpty()) {
        if (!descricao.isNull()) descricao.clear();
        return;
    }
    const QVariant valor = db::Query::scalar(sql, {{QStringLiteral("CODIGO"), codigo.value()}});
    // Null stands for a missing row and equally for a row whose selected text is null, so each
    // query should yield a non-null text for every code that is to be accepted.
    if (valor.isNull()) {
        // Cleared before the dialog opens, so the previous code's description does not stand
        // beside the new code while the message is up. The typed code itself is left in its field.
        descricao.clear();
        ui::Dialogs::messageDlg(erro, ui::mtWarning, ui::mbOK);
        abort();
    }
    // Writes only when the text differs, so passing through the field with the same code does not
    // touch the record.
    if (descricao.asString() != valor.toString()) descricao.setValue(valor);
}

} // namespace

// The load's SEQUENCIAL_TRANSPORTADORA is matched against CODIGO_TRANSPORTADORA; the two names
// differ but hold the same key. NOME stands in when RAZAO_SOCIAL is null.
void TF_Faturamento_Detalhe_Romaneio::DBEdit3Exit() {
    Descreve(MainTable, QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), QStringLiteral("RAZAO_SOCIAL"),
             QStringLiteral("SELECT NVL(RAZAO_SOCIAL, NOME) FROM ZELTA_VEN.TRANSPORTADORA WHERE CODIGO_TRANSPORTADORA = :CODIGO"),
             QStringLiteral("Transportadora não cadastrada!"));
}

// A cancelled weighing is treated as unknown. Oracle's || ignores nulls and the ' - ' is a
// literal, so a weighing without plate or tare time still gives a non-null text and is accepted.
void TF_Faturamento_Detalhe_Romaneio::DBEdit5Exit() {
    Descreve(MainTable, QStringLiteral("ID_PESAGEM"), QStringLiteral("DESCRICAO_PESAGEM"),
             QStringLiteral("SELECT TRIM(PLACA) || ' - ' || TO_CHAR(DATA_TARA, 'DD/MM/YYYY HH24:mi:ss') FROM ZELTA_PEC.PESAGEM "
                            " WHERE ID_PESAGEM = :CODIGO AND NVL(CANCELADO, 0) = 0"),
             QStringLiteral("Pesagem não cadastrada!"));
}

// Drivers are looked up among the employees; one without NOME is described by USERNAME, and one
// with neither gets the warning.
void TF_Faturamento_Detalhe_Romaneio::DBEdit7Exit() {
    Descreve(MainTable, QStringLiteral("CODIGO_MOTORISTA"), QStringLiteral("MOTORISTA_NOME"),
             QStringLiteral("SELECT NVL(NOME, USERNAME) FROM ZELTA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :CODIGO"),
             QStringLiteral("Motorista não cadastrado!"));
}

// The description comes from a database function and is cut to 100 characters, so a text of 130
// loses its last 30. A null from that function gives the same warning as a missing vehicle.
void TF_Faturamento_Detalhe_Romaneio::DBEdit8Exit() {
    Descreve(MainTable, QStringLiteral("CODIGO_VEICULO"), QStringLiteral("VEICULO_DESCRICAO"),
             QStringLiteral("SELECT SUBSTR(ZELTA_FRO.DESCRICAO_EQUIPAMENTO(CODIGO_EQUIPAMENTO), 1, 100) "
                            "  FROM ZELTA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = :CODIGO"),
             QStringLiteral("Atenção! Veículo não localizado. Verifique!"));
}

// There is no fallback column here: a sector that exists with a null DESCRICAO is reported like an
// unknown code.
void TF_Faturamento_Detalhe_Romaneio::DBEdit9Exit() {
    Descreve(MainTable, QStringLiteral("CODIGO_SETOR_ENTREGA"), QStringLiteral("DESCRICAO_SETOR_ENTREGA"),
             QStringLiteral("SELECT DESCRICAO FROM ZELTA_VEN.SETOR_ENTREGA WHERE CODIGO_SETOR_ENTREGA = :CODIGO"),
             QStringLiteral("Setor de entrega não cadastrado!"));
}

} // namespace zelta
