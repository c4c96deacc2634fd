// The barcode layout type editor: the type's header, its field grid and the
// field lines' defaults and checks.
#include "payables/banks/U_TipoCodBar.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "payables/banks/U_Banco_Detalhe.h"
#include "payables/banks/U_Banco_p.h"
#include "payables/banks/U_Config_Boleto.h"
#include "platform/core/Exception.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>

namespace zelta {

namespace {

// Edits a barcode layout type together with its field lines. The type's row lives in the bank
// editor's Q_TipoCodBar, reached through Tipos(), while the lines live in this form's own cached
// query. Each line is edited in TF_Config_Boleto, which writes straight into that query. A type
// still in editing is saved before a line is added or changed, because the line stores the type's
// id. Insert and post events give new lines their defaults and check the column name, and OnCommit
// keeps one default type per bank.
bool Editando(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }

const QString kCampoInvalido = QStringLiteral("Nome de Campo Inválido!");

} // namespace

// Counts default types of the bank other than the given one, so a type never conflicts with
// itself. If type 12 is the default, saving 12 again gives false and saving 15 as default gives
// true.
bool ExisteOutroTipoCodBarPadrao(const QVariant& banco, const QVariant& tipo) {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG# 3467*/ COUNT(*) FROM ZELTA_FIN.TIPO_CODBAR\n"
                                            " WHERE CODIGO_BARRA_PADRAO = 1 AND CODIGO_BANCO = :BANCO\n"
                                            "   AND ID_TIPO_CODBAR <> :TIPO"),
                             {{QStringLiteral("BANCO"), banco}, {QStringLiteral("TIPO"), tipo}}, 0)
               .toInt() > 0;
}

// Tells whether a name is a column of the payment-mode table that a slip piece may fill. The match
// is exact, and Oracle keeps unquoted names in upper case, so a lower-case spelling is refused.
// ALL_TAB_COLUMNS lists only what the connected user may access, so missing rights on the table
// also make every name invalid.
bool CampoConfigBoletoValido(const QString& nome) {
    if (nome.isEmpty()) return false;
    // The mode's key and its title are never a slip piece's destination.
    if (nome == QLatin1String("ID_TITULO_PAGAR_MODALIDADE") || nome == QLatin1String("SEQUENCIAL_TITULO_PAGAR"))
        return false;
    return db::Query::scalar(QStringLiteral("SELECT /*PRG# 3496*/ COUNT(*) FROM ALL_TAB_COLUMNS\n"
                                            " WHERE OWNER = 'ZELTA_FIN' AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE'\n"
                                            "   AND COLUMN_NAME = :NOME"),
                             {{QStringLiteral("NOME"), nome}}, 0)
               .toInt() > 0;
}

// The query is declared to its update object and key before any event can use it. MontaTela comes
// after that because the grid binds to DS_Config_Boleto.
TF_TipoCodBar::TF_TipoCodBar(TF_Banco_Detalhe* banco)
    : TF_DetailGrid2(banco),
      Q_Config_Boleto(DataBaseName(), QStringLiteral("Q_Config_Boleto")),
      Upd_Config_Boleto(QStringLiteral("Upd_Config_Boleto")),
      DS_Config_Boleto(QStringLiteral("DS_Config_Boleto"), &Q_Config_Boleto),
      banco_(banco) {
    setObjectName(QStringLiteral("F_TipoCodBar"));
    setCaption(QStringLiteral("Tipo de CodBar"));
    Q_Config_Boleto.sql().setText(bancos::SqlConfigBoleto());
    Upd_Config_Boleto.insertSQL().setText(
        QStringLiteral("INSERT /*PRG# 3467*/ INTO ZELTA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, "
                       "ORDEM, DESCRICAO,\n"
                       "       NOME_CAMPO, POSICAO, TAMANHO, TIPO)\n"
                       "VALUES (:SEQUENCIAL_CONFIG_BOLETO, :ID_TIPO_CODBAR, :ORDEM, :DESCRICAO, :NOME_CAMPO, :POSICAO, "
                       ":TAMANHO, :TIPO)"));
    // The key is matched by its OLD_ value, the one the row was read with; the id of the owning
    // type is not changed by an update.
    Upd_Config_Boleto.modifySQL().setText(
        QStringLiteral("UPDATE /*PRG# 3467*/ ZELTA_FIN.CONFIG_BOLETO\n"
                       "   SET ORDEM = :ORDEM, DESCRICAO = :DESCRICAO, NOME_CAMPO = :NOME_CAMPO, POSICAO = :POSICAO,\n"
                       "       TAMANHO = :TAMANHO, TIPO = :TIPO\n"
                       " WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO"));
    Upd_Config_Boleto.deleteSQL().setText(
        QStringLiteral("DELETE /*PRG# 3467*/ FROM ZELTA_FIN.CONFIG_BOLETO WHERE SEQUENCIAL_CONFIG_BOLETO = "
                       ":OLD_SEQUENCIAL_CONFIG_BOLETO"));
    // Posted lines stay in the client until the updates are applied; the three statements above
    // then write them.
    Q_Config_Boleto.setCachedUpdates(true);
    Q_Config_Boleto.setUpdateObject(&Upd_Config_Boleto);
    Q_Config_Boleto.setKeyFields(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"));
    Q_Config_Boleto.afterInsert = [this](db::DataSet& d) { Q_Config_BoletoAfterInsert(d); };
    Q_Config_Boleto.beforePost = [this](db::DataSet& d) { Q_Config_BoletoBeforePost(d); };
    MontaTela();
    fireCreate();
    // The default check again, inside the save's transaction and after the
    // write, with the bank row locked: two clerks saving a default type for
    // one bank take turns, and the second one's save is undone.
    OnCommit = [this](bool exclusao) {
        // Deleting a type cannot create a second default, so there is nothing to check.
        if (exclusao) return;
        db::Query& t = Tipos();
        // A type not marked as default needs neither the lock nor the count.
        if (t.fieldByName("CODIGO_BARRA_PADRAO").asInteger() != 1) return;
        // Only the row lock matters, not the code it returns. Oracle holds it until the
        // transaction ends, so it outlives this local query.
        db::Query trava(DataBaseName());
        trava.open(QStringLiteral(
                       "SELECT /*PRG# 3467*/ CODIGO_BANCO FROM ZELTA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO FOR UPDATE"),
                   {{QStringLiteral("BANCO"), t.fieldByName("CODIGO_BANCO").value()}});
        // The count must come after the lock. Counted earlier, it could miss a default that
        // another clerk commits while this save waits.
        if (ExisteOutroTipoCodBarPadrao(t.fieldByName("CODIGO_BANCO").value(), t.fieldByName("ID_TIPO_CODBAR").value()))
            throw Exception(QStringLiteral(
                "Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco."));
    };
    // Created last, since its constructor binds controls to this form's DS_Config_Boleto.
    F_Config_Boleto = new TF_Config_Boleto(this);
}

TF_TipoCodBar::~TF_TipoCodBar() = default;

// The type query belongs to the bank editor; this form works on its current row and never opens a
// copy.
db::Query& TF_TipoCodBar::Tipos() const { return banco_->Q_TipoCodBar; }

// Builds the header, the three line buttons and the grid. The header is bound to the bank editor's
// type row and the grid to this form's own lines.
void TF_TipoCodBar::MontaTela() {
    resize(640, 460);
    db::DataSource* fonte = &banco_->DS_TipoCodBar;
    auto* topo = new QWidget(this);
    topo->setObjectName(QStringLiteral("Panel1"));
    auto* f = new QFormLayout(topo);
    DBText_Codigo = LigaCampo(new ui::DBText(QStringLiteral("DBText_Codigo"), topo), fonte, "ID_TIPO_CODBAR");
    QFont negrito = DBText_Codigo->font();
    negrito.setBold(true);
    DBText_Codigo->setFont(negrito);
    ui::setFontColor(DBText_Codigo, ui::colors::clNavy);
    f->addRow(QStringLiteral("Código"), DBText_Codigo);
    DBEdit_Descricao = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit_Descricao"), topo), fonte, "DESCRICAO");
    DBCheckBox_Padrao =
        LigaCampo(new ui::DBCheckBox(QStringLiteral("DBCheckBox_Padrao"), QStringLiteral("Padrão"), topo), fonte,
                  "CODIGO_BARRA_PADRAO");
    // The box stores 1 or 0; OnCommit and the default-type count both test for 1.
    DBCheckBox_Padrao->valueChecked = QStringLiteral("1");
    DBCheckBox_Padrao->valueUnchecked = QStringLiteral("0");
    f->addRow(QStringLiteral("Descrição"), LinhaControles(topo, {DBEdit_Descricao, DBCheckBox_Padrao}));
    ClientLayout()->addWidget(topo);

    auto* botoes = new QHBoxLayout;
    B_Adiciona = new ui::SpeedButton(QStringLiteral("B_Adiciona"), QStringLiteral("Adiciona"), this);
    B_Modifica = new ui::SpeedButton(QStringLiteral("B_Modifica"), QStringLiteral("Modifica"), this);
    B_ExcluiCampo = new ui::SpeedButton(QStringLiteral("B_ExcluiCampo"), QStringLiteral("Exclui"), this);
    // One handler serves all three buttons and tells them apart by the sender.
    for (ui::SpeedButton* b : {B_Adiciona, B_Modifica, B_ExcluiCampo}) {
        botoes->addWidget(b);
        ui::bindClick(b, this, &TF_TipoCodBar::ChamaCadastroConfigBoleto);
    }
    botoes->addStretch(1);
    ClientLayout()->addLayout(botoes);

    DBGrid_Config = new ui::DataGrid(QStringLiteral("DBGrid_Config"), this);
    DBGrid_Config->setDataSource(&DS_Config_Boleto);
    DBGrid_Config->setStyles(EstiloGrade());
    // Lines are changed only through F_Config_Boleto, not typed into the grid.
    DBGrid_Config->setReadOnly(true);
    const ui::ColumnSpec colunas[] = {
        {nullptr, "DESCRICAO_TIPO", "Tipo", 100}, {nullptr, "ORDEM", "Ordem", 50},
        {nullptr, "NOME_CAMPO", "Campo", 170},    {nullptr, "DESCRICAO", "Descrição Campo", 170},
        {nullptr, "POSICAO", "Posição", 60},      {nullptr, "TAMANHO", "Tamanho", 60}};
    DBGrid_Config->addColumns(colunas, QStringLiteral("DBGrid_Config"));
    ui::GridColumn* grupo = DBGrid_Config->columnByField(QStringLiteral("DESCRICAO_TIPO"));
    // The kind of code heads each group, so repeating it as a column would be redundant.
    grupo->setVisible(false);
    DBGrid_Config->setGroupColumn(grupo);
    // A double click presses the Modifica button, so it reaches the shared handler with that
    // button as sender.
    DBGrid_Config->onDblClick = [this](QObject*) { ui::performClick(B_Modifica); };
    ClientLayout()->addWidget(DBGrid_Config, 1);
}

// The lines are loaded after the base has shown the form, for whichever type row is current by
// then.
void TF_TipoCodBar::FormShow(QObject* sender) {
    FirstTabField = DBEdit_Descricao;
    TF_DetailGrid2::FormShow(sender);
    AbreCampos();
}

// Reloads the lines of the current type. The query is closed first so that the open reads with the
// new id; afterwards the cursor is no longer on the earlier line, and callers restore it
// themselves.
void TF_TipoCodBar::AbreCampos() {
    Q_Config_Boleto.close();
    Q_Config_Boleto.paramByName(QStringLiteral("ID_TIPO_CODBAR"))
        .setValue(Tipos().fieldByName("ID_TIPO_CODBAR").value());
    Q_Config_Boleto.open();
    if (!Q_Config_Boleto.isEmpty()) DBGrid_Config->expandAll();
}

// Adds, changes or deletes a line according to the button pressed. Deleting returns early: it
// needs no saved type first and does not reload the lines.
void TF_TipoCodBar::ChamaCadastroConfigBoleto(QObject* sender) {
    db::Query& t = Tipos();
    if (sender == B_ExcluiCampo) {
        if (!Q_Config_Boleto.isEmpty()) F_Config_Boleto->ExcluiRegistro(Q_Config_Boleto);
        // The type row is put back into editing, so the form can go on being changed and saved.
        if (t.state() == db::State::Browse) t.edit();
        return;
    }
    // A new type is stored before its fields name it.
    if (Editando(t)) {
        // Grava works on MainTable, so it is pointed at the type row and not at the lines.
        MainTable = &t;
        Grava();
    }
    // Saving leaves the type in browse; it returns to editing before the line editor opens.
    if (t.state() == db::State::Browse) t.edit();
    // Remembered before the editor opens, because the reload below loses the position. With no
    // lines it stays null and no row is sought.
    const QVariant atual =
        Q_Config_Boleto.isEmpty() ? QVariant() : Q_Config_Boleto.fieldByName("SEQUENCIAL_CONFIG_BOLETO").value();
    if (sender == B_Adiciona)
        F_Config_Boleto->NovoRegistro(Q_Config_Boleto);
    else if (!Q_Config_Boleto.isEmpty())
        F_Config_Boleto->AlteraRegistro(Q_Config_Boleto);
    AbreCampos();
    // Returns to the line that was current before the editor opened. After an addition that is the
    // earlier line, not the new one.
    if (!atual.isNull()) Q_Config_Boleto.locate(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"), atual);
}

// Gives a new line its key, its type and its starting order.
void TF_TipoCodBar::Q_Config_BoletoAfterInsert(db::DataSet& d) {
    const QVariant tipo = Tipos().fieldByName("ID_TIPO_CODBAR").value();
    // The key is drawn from the sequence at insert, so a cancelled line leaves a gap in the
    // numbers.
    d.fieldByName("SEQUENCIAL_CONFIG_BOLETO")
        .setValue(ProximoValorSequence(QStringLiteral("ZELTA_FIN.SQ_CONFIG_BOLETO")));
    d.fieldByName("ID_TIPO_CODBAR").setValue(tipo);
    d.fieldByName("TIPO").setAsInteger(0);
    // After the last barcode line, whatever the typed-line lines hold.
    d.fieldByName("ORDEM").setValue(db::Query::scalar(QStringLiteral("SELECT /*PRG# 3467*/ NVL(MAX(ORDEM), 0) + 1\n"
                                                                     "  FROM ZELTA_FIN.CONFIG_BOLETO\n"
                                                                     " WHERE ID_TIPO_CODBAR = :ID AND TIPO = 0"),
                                                      {{QStringLiteral("ID"), tipo}}));
}

// Runs before any line is posted, whether new or changed. Unlike the warning on leaving the edit,
// it also catches an empty name.
void TF_TipoCodBar::Q_Config_BoletoBeforePost(db::DataSet& d) {
    // A valid name returns at once and the post goes on.
    if (CampoConfigBoletoValido(d.fieldByName("NOME_CAMPO").asString())) return;
    ui::Dialogs::messageDlg(kCampoInvalido, ui::mtError, ui::mbOK);
    abort();
}

} // namespace zelta
