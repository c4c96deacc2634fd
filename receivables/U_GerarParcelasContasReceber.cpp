/*
 * Creates further instalments of the receivable title open in the owning detail form. B_OKClick
 * saves pending edits, PlanejaParcelas turns the title's number and due date into a list of
 * numbers and dates, and the statement from sqlCopia copies the stored row once per entry of that
 * list. The save has to come first, because the number query and the copy both read the table and
 * not the form. The duplicate check and the inserts share one transaction. v_new_sequencial ends
 * up with the key of the last instalment written, and goes back to 0 when a number is taken or the
 * write fails.
 */
#include "receivables/U_GerarParcelasContasReceber.h"

#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace zelta {

namespace {

// The title's own columns each instalment copies as they stand.
const char* const kColunasCopiadas[] = {"SEQUENCIAL_COBRANCA",
                                        "SEQUENCIAL_NOTA_SAIDA",
                                        "SEQUENCIAL_TRANSPORTADORA",
                                        "CODIGO_EMPENHO",
                                        "CODIGO_CLIENTE",
                                        "SEQUENCIAL_ESPECIE_TITULO",
                                        "CODIGO_TIPO_BAIXA",
                                        "CODIGO_REPRESENTANTE",
                                        "CODIGO_EMPRESA",
                                        "SEQUENCIAL_TITULO_ANTERIOR",
                                        "DATA_EMISSAO",
                                        "VALOR",
                                        "MULTA",
                                        "MORA_DIARIA",
                                        "DESCONTO",
                                        "DATA_DESCONTO",
                                        "ORIGEM",
                                        "JUSTIFICATIVA",
                                        "COMISSAO",
                                        "TERMO_RESPONSABILIDADE",
                                        "USUARIO_REABERTURA",
                                        "DATA_REABERTURA",
                                        "DATA_COMISSAO",
                                        "ABATIMENTO",
                                        "DESPESAS",
                                        "NUMERO_COBRANCA",
                                        "NUMERO_RECNO_DATAFLEX",
                                        "CODIGO_REPRESENTANTE_BAIXA",
                                        "SEQUENCIAL_AD",
                                        "CODIGO_INDICE",
                                        "CODIGO_BANCO",
                                        "SEQUENCIAL_CONTA_CORRENTE",
                                        "BANCO_CORRESPONDENTE",
                                        "OBSERVACAO",
                                        "DATA_LUCRO_PERDA",
                                        "CODIGO_INDICE_LUCRO_PERDA",
                                        "VALOR_LUCRO_PERDA",
                                        "ID_CONTRATO",
                                        "ID_ESPECIE_COBRANCA",
                                        "CODIGO_EMPRESA_LOCAL",
                                        "CODIGO_CLIENTE_EMITENTE",
                                        "CODIGO_OBJETO_CUSTO"};
// What belongs to the title's own settlement and collection: a new instalment starts open.
const char* const kColunasAbertas[] = {"DATA_BAIXA", "VALOR_RECEBIDO", "USUARIO_BAIXA", "NUMERO_TITULO_BANCO",
                                       "SEQUENCIAL_BORDERO"};

// Builds an INSERT ... SELECT whose source is the title's own row, so column values go from row to
// row inside the database and never pass through the form. The two lists are matched by position
// alone: whatever is added to destino needs its counterpart added to origem at the same place, or
// values land in the wrong columns.
QString sqlCopia() {
    QStringList destino{QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QStringLiteral("NUMERO_TITULO"),
                        QStringLiteral("DATA_VENCIMENTO_ORIGINAL"), QStringLiteral("DATA_VENCIMENTO")};
    // These four are the columns an instalment does not share with the title. :DATA_VENCIMENTO
    // appears twice on purpose of the layout: original and current due date of a new instalment
    // start out equal.
    QStringList origem{QStringLiteral(":SEQUENCIAL_TITULO_RECEBER"), QStringLiteral(":PARCELA"),
                       QStringLiteral(":DATA_VENCIMENTO"), QStringLiteral(":DATA_VENCIMENTO")};
    for (const char* c : kColunasCopiadas) {
        destino << QString::fromLatin1(c);
        origem << QString::fromLatin1(c);
    }
    // The open columns are named and given NULL explicitly, so a column default cannot fill them.
    // A column put in both arrays would be listed twice, which Oracle refuses.
    for (const char* c : kColunasAbertas) {
        destino << QString::fromLatin1(c);
        origem << QStringLiteral("NULL");
    }
    // One statement, so that the rows it wrote can be counted.
    return QStringLiteral("insert into ZELTA_FIN.TITULO_RECEBER (") + destino.join(QStringLiteral(", ")) +
           QStringLiteral(") Select ") + origem.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL");
}

// Reads a whole number or throws with the typed text in the message. Blanks around the number are
// accepted (" 3 " gives 3); an empty box, "3x" or a number beyond the int range throws. Zero and
// negative numbers pass, so the caller has to deal with them.
int Inteiro(const QLineEdit* e) {
    bool ok = false;
    const int n = e->text().trimmed().toInt(&ok);
    if (!ok) throw Exception(QStringLiteral("'%1' não é um valor inteiro válido.").arg(e->text()));
    return n;
}

} // namespace

// The title form is both the parent and the source of the data: titulo_ is used later without a
// null test, so it must be a live form whose MainTable stands on the title to be copied.
TF_GerarParcelasContasReceber::TF_GerarParcelasContasReceber(TF_Titulo_Receber_Novo_Detalhe* titulo)
    : TF_Single_Form(titulo), titulo_(titulo) {
    setObjectName(QStringLiteral("F_GerarParcelasContasReceber"));
    setCaption(QStringLiteral("Gerar Parcelas Contas Receber"));
    B_OK = AdicionaBotao(QStringLiteral("B_OK"), QStringLiteral("&OK"), QStringLiteral("Grava e fecha a tela"));
    auto* f = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    f->addRow(QStringLiteral("Parcelas"), Edit1);
    auto* grupo = new QGroupBox(this);
    grupo->setObjectName(QStringLiteral("ZozazoRadioGroup1"));
    auto* lg = new QHBoxLayout(grupo);
    // Both buttons have the same parent widget, which is what makes Qt treat them as mutually
    // exclusive; code elsewhere can therefore test either one alone.
    rbFixo = new QRadioButton(QStringLiteral("Fixo"), grupo);
    rbFixo->setObjectName(QStringLiteral("rbFixo"));
    rbProjecao = new QRadioButton(QStringLiteral("Projeção Dias"), grupo);
    rbProjecao->setObjectName(QStringLiteral("rbProjecao"));
    lg->addWidget(rbFixo);
    lg->addWidget(rbProjecao);
    f->addRow(grupo);
    Label3 = new QLabel(QStringLiteral("--"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Edit2 = new QLineEdit(QStringLiteral("30"), this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    f->addRow(QStringLiteral("Prazo"), LinhaControles(this, {Label3, Edit2}));
    Label4 = new QLabel(QStringLiteral("Valor Parcela"), this);
    Label7 = new QLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    f->addRow(Label4, Label7);
    Label5 = new QLabel(QStringLiteral("Valor Total Parcela"), this);
    Label8 = new QLabel(this);
    f->addRow(Label5, Label8);
    Label6 = new QLabel(QStringLiteral("Valor Contrato"), this);
    DBText1 = new ui::DBText(QStringLiteral("DBText1"), this);
    f->addRow(Label6, DBText1);
    ClientLayout()->addLayout(f);
    // setChecked does not emit clicked, so this default does not run ZozazoRadioGroup1Click.
    // FormShow calls it to bring the controls in line with the button.
    rbProjecao->setChecked(true);
    connect(rbFixo, &QRadioButton::clicked, this, [this] { ZozazoRadioGroup1Click(); });
    connect(rbProjecao, &QRadioButton::clicked, this, [this] { ZozazoRadioGroup1Click(); });
    ui::bindExit(Edit1, this, &TF_GerarParcelasContasReceber::Edit1Exit);
    ui::bindClick(B_OK, this, &TF_GerarParcelasContasReceber::B_OKClick);
    resize(420, 260);
    // Comes last so that whatever reacts to the creation event finds the controls built and
    // connected.
    fireCreate();
}

void TF_GerarParcelasContasReceber::FormShow(QObject* sender) {
    TF_Single_Form::FormShow(sender);
    // Forgets the key left by an earlier use, so that a value other than 0 after this point comes
    // from an instalment of the present showing.
    v_new_sequencial = 0;
    ZozazoRadioGroup1Click();
}

// Shows the control that belongs to the chosen mode: the "--" label for fixed dates, the number of
// days for projected ones. Hiding Edit2 keeps its text, so switching back brings the typed
// interval with it.
void TF_GerarParcelasContasReceber::ZozazoRadioGroup1Click() {
    Label3->setVisible(rbFixo->isChecked());
    Edit2->setVisible(rbProjecao->isChecked());
}

// Checks the count on leaving the field and refreshes the total. Only an empty box is reported
// here; text that is not a number leaves the total as it was and is refused by Inteiro when OK is
// pressed.
void TF_GerarParcelasContasReceber::Edit1Exit() {
    if (Edit1->text().trimmed().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Digite a quantidade de parcelas !"), ui::mtError, ui::mbOK);
        FocaControle(Edit1);
        return;
    }
    Label4->setVisible(true);
    if (Label8->isVisible()) {
        bool ok = false;
        const int n = Edit1->text().trimmed().toInt(&ok);
        // The title's value is multiplied, not divided, because each copy carries the full value:
        // a title of 100.00 with 3 instalments shows 300.00.
        if (ok)
            Label8->setText(
                ui::valueText(ui::ValueKind::Money,
                              titulo_->MainTable->fieldByName("VALOR").asDecimal() * n));
    }
}

// Works out numbers and dates without writing anything, so B_OKClick can check the complete list
// before the first insert. It mixes fields of the open dataset with a query on the stored title,
// and the two agree only when the title has been saved.
QList<TF_GerarParcelasContasReceber::Parcela> TF_GerarParcelasContasReceber::PlanejaParcelas(int quantidade) {
    QList<Parcela> parcelas;
    if (quantidade <= 0) return parcelas;
    db::DataSet& t = *titulo_->MainTable;
    const QVariant chave = t.fieldByName("SEQUENCIAL_TITULO_RECEBER").value();
    const double empresa = t.fieldByName("CODIGO_EMPRESA").asFloat();
    // The interval is read only in projection mode, so text left in the hidden box cannot stop a
    // fixed-date run. An invalid interval throws here, before any instalment is written.
    const int dias = rbProjecao->isChecked() ? Inteiro(Edit2) : 0;
    QDate data = t.fieldByName("DATA_VENCIMENTO_ORIGINAL").asDateTime().date();
    // The title's number as prefix and instalment, by the company's separator.
    QString prefixo;
    // Number given to the first instalment; it stays 1 unless the query below finds one to
    // continue from.
    int c = 1;
    try {
        db::Query q(DataBaseName(), QStringLiteral("Q_PrefixoParcela"));
        // Both "/" and "-" are first turned into the company's separator, "-" when none is set.
        // The prefix is what stands before the first separator, and the instalment what stands
        // between the first and the second, or up to the end when there is no second. With "-",
        // "1234/2" gives prefix "1234" and instalment "2", and "1234-2-A" gives the same pair. The
        // outer join keeps the title's row when the company has no parameters.
        q.open(QStringLiteral(
                   "SELECT /*PRG #6085*/ SUBSTR(N, 1, INSTR(N, S) - 1) PREFIXO, "
                   "TRIM(DECODE(INSTR(N, S, 1, 2), 0, SUBSTR(N, INSTR(N, S) + 1), "
                   "SUBSTR(N, INSTR(N, S) + 1, INSTR(N, S, 1, 2) - INSTR(N, S) - 1))) PARCELA "
                   "FROM (SELECT REPLACE(REPLACE(T.NUMERO_TITULO, '/', '-'), '-', NVL(P.SEPARADOR_SUFIXO_PARCELA, "
                   "'-')) N, "
                   "NVL(P.SEPARADOR_SUFIXO_PARCELA, '-') S FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.PARAMETROS P "
                   "WHERE P.CODIGO_EMPRESA (+) = T.CODIGO_EMPRESA AND T.SEQUENCIAL_TITULO_RECEBER = :CHAVE)"),
               {{QStringLiteral("CHAVE"), chave}});
        prefixo = q.fieldByName("PREFIXO").asString();
        QString parcela = q.fieldByName("PARCELA").asString().trimmed();
        // An empty instalment counts as the first, so the new ones begin at 2.
        if (parcela.isEmpty()) parcela = QStringLiteral("1");
        bool ok = false;
        const int n = parcela.toInt(&ok);
        // Continues after the title's own instalment: "2" makes the first new one 3. Text such as
        // "A" is no number and starts the count at 1.
        c = ok ? n + 1 : 1;
    } catch (const std::exception&) {
        // A number the query cannot split starts the instalments at 1.
        c = 1;
    }
    for (int i = 1; i <= quantidade; ++i, ++c) {
        // The date moves before it is used, so the first instalment already falls one interval
        // after the title. From 10 January with 30 days, in a common year, the dates are 9
        // February and 11 March. In fixed mode data keeps the title's date.
        if (rbProjecao->isChecked()) data = data.addDays(dias);
        parcelas << Parcela{FormataNumeroTituloReceber(prefixo, QString(), QString(), empresa, c), data};
    }
    return parcelas;
}

void TF_GerarParcelasContasReceber::B_OKClick() {
    // 1.
    const int quantidade = Inteiro(Edit1);
    // 2.
    if (ui::Dialogs::messageDlg(QStringLiteral("Confirma a criação das parcelas?"), ui::mtInformation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    // 3.
    db::DataSet& t = *titulo_->MainTable;
    // The copy and the number query read the stored row, so unsaved edits would be missing from
    // the instalments. The key is taken afterwards, from the row as saved.
    if (t.state() == db::State::Edit || t.state() == db::State::Insert) titulo_->Grava();
    const QVariant chave = t.fieldByName("SEQUENCIAL_TITULO_RECEBER").value();
    // 4. to 7. The numbers are counted inside the transaction that writes
    // them, and the titles' unique key refuses a copy another clerk wrote at
    // that same moment: all instalments or none, and no second copy.
    const QList<Parcela> parcelas = PlanejaParcelas(quantidade);
    // A count of zero or less gives an empty plan, and the routine ends with neither a write nor a
    // message.
    if (parcelas.isEmpty()) return;
    bool repetido = false;
    db::Query bloco(DataBaseName(), QStringLiteral("Q_GeraParcela"));
    try {
        db::Transaction transacao(bloco.database());
        // Looks for a title with the same number, company, species, issue date and client. The
        // last four come from the open title because the copies inherit them. Once one number is
        // taken, the || skips the remaining queries.
        for (const Parcela& p : parcelas)
            repetido = repetido ||
                       db::Query::scalar(
                           QStringLiteral("select count(1) contador   from  zelta_fin.titulo_receber T "
                                          "where T.numero_titulo = :NUMERO and T.codigo_empresa = :EMPRESA "
                                          "and T.sequencial_especie_titulo = :ESPECIE and T.data_emissao = :EMISSAO "
                                          "and T.codigo_cliente = :CLIENTE"),
                           {{QStringLiteral("NUMERO"), p.numero},
                            {QStringLiteral("EMPRESA"), t.fieldByName("CODIGO_EMPRESA").value()},
                            {QStringLiteral("ESPECIE"), t.fieldByName("SEQUENCIAL_ESPECIE_TITULO").value()},
                            {QStringLiteral("EMISSAO"), t.fieldByName("DATA_EMISSAO").value()},
                            {QStringLiteral("CLIENTE"), t.fieldByName("CODIGO_CLIENTE").value()}},
                           0)
                               .toInt() > 0;
        // One number already in use stops the entire batch: no insert has run yet, and the block
        // ends without a commit.
        if (!repetido) {
            bloco.sql().setText(sqlCopia());
            for (const Parcela& p : parcelas) {
                // The key is drawn before the insert so that it is known here and not just inside
                // the statement. Oracle sequences do not roll back, so a failed run leaves gaps in
                // the keys.
                v_new_sequencial =
                    db::Query::scalar(QStringLiteral("select zelta_fin.sq_titulo_receber.nextval sequencial from dual"))
                        .toDouble();
                v_numero_titulo = p.numero;
                InsereClausulaIn(33, v_new_sequencial);
                // The statement text is set once and the same query runs for each instalment; key,
                // number and due date change per turn, while SEQUENCIAL keeps pointing at the
                // title being copied.
                bloco.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(v_new_sequencial);
                bloco.paramByName(QStringLiteral("PARCELA")).setAsString(p.numero);
                bloco.paramByName(QStringLiteral("DATA_VENCIMENTO")).setAsDateTime(QDateTime(p.vencimento, QTime()));
                bloco.paramByName(QStringLiteral("SEQUENCIAL")).setValue(chave);
                bloco.execSql();
                // The copy is of the title as stored: one another clerk deleted meanwhile writes none.
                db::requireWritten(bloco,
                                   QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER "
                                                  " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL"),
                                   {{QStringLiteral("SEQUENCIAL"), chave}});
            }
            transacao.commit();
        }
    } catch (const db::DatabaseError& e) {
        // The instalments are not committed when control gets here, so the key must not stay
        // behind as if its row existed.
        v_new_sequencial = 0;
        // Oracle code 1 is a unique key violation: another session took the number after the check
        // above. It is handled like a number found by the check; other database errors go on to
        // the caller.
        if (e.oraCode() != 1) throw;
        repetido = true;
    } catch (...) {
        // Covers failures that are not database errors, with the same reset before the exception
        // goes on.
        v_new_sequencial = 0;
        throw;
    }
    if (repetido) {
        v_new_sequencial = 0;
        ui::Dialogs::messageDlg(
            QStringLiteral("Operação não permitida! Já existe um título a receber com este mesmo número, "
                           "cliente, data emissão, espécie e empresa!"),
            ui::mtWarning, ui::mbOK);
        return;
    }
    // 8.
    ui::Dialogs::messageDlg(QStringLiteral("Parcelas geradas com sucesso !"), ui::mtWarning, ui::mbOK);
    // The title itself has not changed, so pressing OK again plans the same numbers, and the
    // duplicate check refuses them.
    FocaControle(Edit1);
}

} // namespace zelta
