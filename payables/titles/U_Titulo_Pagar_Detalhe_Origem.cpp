// The origin of a payable title in its detail window: the origin group and
// which of its items may be chosen, unlinking the incoming notes of a title
// that leaves the note origins, the contract and registration fields, and the
// "Conversão" page with the titles of the title's conversion. Items of the
// group are addressed by position; with the academic item present every item
// after "Previsões" moves down one place.
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Chamador.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelta {

namespace {

// findChildren lists the buttons in the order they were added to the group, and that order gives
// the positions used throughout this code. Adding or reordering an item therefore shifts every
// fixed index below.
QList<QRadioButton*> Itens(ui::DBRadioGroup* grupo) { return grupo->findChildren<QRadioButton*>(); }

// Writes to fields of the title are guarded by this test: a dataset that is merely being browsed
// is either left alone or first put into edit.
bool EmEdicao(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }

// Sets the state and the look together, so a field never takes input while painted as disabled. A
// null widget is skipped.
void Habilita(QWidget* c, bool sim) {
    if (!c) return;
    c->setEnabled(sim);
    ui::applyLook(c, sim ? ui::Look::Editable : ui::Look::Disabled);
}

// Only "Outras Despesas" (position 3) stays selectable; position 7, the
// payroll item of the academic layout, is left as it is.
void SomenteOutrasDespesas(ui::DBRadioGroup* grupo, std::initializer_list<int> tambem = {}) {
    const QList<QRadioButton*> itens = Itens(grupo);
    // With tambem = {0, 1} the positions 0, 1 and 3 end enabled and 2, 4, 5 and 6 disabled. The
    // size test comes first so that a group with fewer items is not read past its end.
    for (int i = 0; i < itens.size() && i <= 6; ++i) itens[i]->setEnabled(i == 3 || std::find(tambem.begin(), tambem.end(), i) != tambem.end());
}

// The titles of a conversion, origin or destination side.
QString SqlConversao(bool destino) {
    // One text serves both sides. The destination side joins on the destination key and shows the
    // whole title value; since several conversion items may lead to the same title, DISTINCT folds
    // them into one row. The origin side shows B.VALOR, the part of the title that went into that
    // item. The outer join keeps titles without a supplier. The quoted aliases are the field names
    // that the grids and labels look up, so renaming one here breaks them.
    return QStringLiteral(R"(SELECT %1 A.SEQUENCIAL_TITULO_PAGAR "Chave", F.RAZAO_SOCIAL "Fornecedor", A.DATA_EMISSAO "Emissão",
       A.DATA_VENCIMENTO "Vencimento", %2 "Valor", A.CODIGO_EMPRESA_LOCAL "Local", A.CODIGO_EMPRESA "Empresa",
       A.NUMERO_TITULO "Número Título", C.SEQUENCIAL_CONVERSAO "Conversão", C.DATA "Data", E.CODIGO_ESPECIE "Esp"
  FROM ZELTA_FIN.TITULO_PAGAR A, ZELTA_FIN.ITEM_CONVERSAO_PAGAR B, ZELTA_FIN.CONVERSAO_TITULO_PAGAR C,
       ZELTA_FIN.ESPECIE_TITULO E, ZELTA_MAT.FORNECEDOR F
 WHERE A.SEQUENCIAL_TITULO_PAGAR = B.%3
   AND B.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO
   AND A.CODIGO_EMPRESA = C.CODIGO_EMPRESA
   AND E.SEQUENCIAL_ESPECIE_TITULO = A.SEQUENCIAL_ESPECIE_TITULO
   AND F.CODIGO_FORNECEDOR (+) = A.CODIGO_FORNECEDOR
   AND C.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO
 ORDER BY A.SEQUENCIAL_TITULO_PAGAR)")
        .arg(destino ? QStringLiteral("DISTINCT") : QString(), destino ? QStringLiteral("A.VALOR") : QStringLiteral("B.VALOR"),
             destino ? QStringLiteral("SEQUENCIAL_TITULO_DESTINO") : QStringLiteral("SEQUENCIAL_TITULO_ORIGEM"));
}

// A number of the row entering a search text: only a validated number does.
QString Numero(const db::Field& campo) {
    // A null becomes the word NULL, and a comparison "= NULL" matches no row in SQL, so the text
    // stays valid. Format 'f' with 0 decimals avoids an exponent or a decimal sign: 1234567 gives
    // "1234567".
    return campo.isNull() ? QStringLiteral("NULL") : QString::number(campo.asFloat(), 'f', 0);
}

} // namespace

// The layout is read from the number of buttons: seven items without the academic one, eight with
// it. The group must be filled before this is asked.
bool TF_Titulo_Pagar_Detalhe::Academico() const { return Itens(RG_Origem).size() > 7; }

// Sets the text of the notes query and wires the origin buttons; it has to run before
// AbreNotasEntrada opens that query. The three branches do not overlap: the first wants a note
// without due dates, the second one with them, and both refuse a title that pays a cattle
// settlement, which is left to the third. UNION ALL therefore does not repeat a note across
// branches.
void TF_Titulo_Pagar_Detalhe::LigaOrigem() {
    // The notes the title pays: its own note (without due dates, and not paid
    // through a cattle settlement), the notes whose due dates point to it, and
    // the notes of the cattle settlements it pays. A settlement's advance
    // shows once, on its first note.
    Q_NotaEntrada.sql().setText(
        QStringLiteral(R"(SELECT N.SEQUENCIAL_NOTA_ENTRADA, N.NUMERO_NOTA NOTA_ENTRADA, N.ESPECIE, N.SERIE,
       N.DATA_ENTRADA, N.DATA_EMISSAO, N.VALOR_TOTAL, N.VALOR_TOTAL VALOR_PAGO,
       CASE WHEN T.ORIGEM = 'A' AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.VENCIMENTOS_NOTA VA
                                                 WHERE VA.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)
            THEN T.VALOR ELSE 0 END ADIANTAMENTO,
       SUBSTR(ZELTA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(N.SEQUENCIAL_NOTA_ENTRADA), 1, 250) ORDEM_COMPRA,
       (SELECT C.CODIGO_CATEGORIA || ' - ' || C.DESCRICAO FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA C
         WHERE C.CODIGO_CATEGORIA = N.SEQUENCIAL_CATEGORIA_ENTRADA) DESC_CATEGORIA
  FROM ZELTA_MAT.NOTA_ENTRADA N, ZELTA_FIN.TITULO_PAGAR T
 WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
   AND N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA
   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)
   AND NOT EXISTS (SELECT 1 FROM ZELTA_PEC.ACERTO_FORMA_PAGAMENTO F WHERE F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)
UNION ALL
SELECT N.SEQUENCIAL_NOTA_ENTRADA, N.NUMERO_NOTA NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA, N.DATA_EMISSAO,
       N.VALOR_TOTAL, V.VALOR_PAGO,
       (SELECT NVL(SUM(VA.VALOR_PAGO), 0) FROM ZELTA_MAT.VENCIMENTOS_NOTA VA, ZELTA_FIN.TITULO_PAGAR TA
         WHERE VA.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA
           AND TA.SEQUENCIAL_TITULO_PAGAR = VA.SEQUENCIAL_TITULO_PAGAR AND TA.ORIGEM = 'A'),
       SUBSTR(ZELTA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(N.SEQUENCIAL_NOTA_ENTRADA), 1, 250),
       (SELECT C.CODIGO_CATEGORIA || ' - ' || C.DESCRICAO FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA C
         WHERE C.CODIGO_CATEGORIA = N.SEQUENCIAL_CATEGORIA_ENTRADA)
  FROM ZELTA_MAT.NOTA_ENTRADA N, ZELTA_MAT.VENCIMENTOS_NOTA V
 WHERE V.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
   AND N.SEQUENCIAL_NOTA_ENTRADA = V.SEQUENCIAL_NOTA_ENTRADA
   AND NOT EXISTS (SELECT 1 FROM ZELTA_PEC.ACERTO_FORMA_PAGAMENTO F WHERE F.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR)
UNION ALL
SELECT N.SEQUENCIAL_NOTA_ENTRADA, N.NUMERO_NOTA NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA, N.DATA_EMISSAO,
       N.VALOR_TOTAL, N.VALOR_TOTAL,
       CASE WHEN N.SEQUENCIAL_NOTA_ENTRADA = (SELECT MIN(AN2.SEQUENCIAL_NOTA_ENTRADA) FROM ZELTA_PEC.ACERTO_NOTA_FISCAL AN2
                                               WHERE AN2.SEQUENCIAL_ACERTO = AC.SEQUENCIAL_ACERTO)
            THEN NVL(AC.VALOR_ADIANTAMENTO, 0) ELSE 0 END,
       AC.ID_ORDEM_COMPRA || ' - ' || TO_CHAR(AC.DATA_ACERTO, 'DD/MM/YYYY'),
       (SELECT C.CODIGO_CATEGORIA || ' - ' || C.DESCRICAO FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA C
         WHERE C.CODIGO_CATEGORIA = N.SEQUENCIAL_CATEGORIA_ENTRADA)
  FROM ZELTA_PEC.ACERTO_FORMA_PAGAMENTO F, ZELTA_PEC.ACERTO AC, ZELTA_PEC.ACERTO_NOTA_FISCAL AN, ZELTA_MAT.NOTA_ENTRADA N
 WHERE F.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
   AND AC.SEQUENCIAL_ACERTO = F.SEQUENCIAL_ACERTO
   AND AN.SEQUENCIAL_ACERTO = AC.SEQUENCIAL_ACERTO
   AND N.SEQUENCIAL_NOTA_ENTRADA = AN.SEQUENCIAL_NOTA_ENTRADA)"));
    for (QRadioButton* r : Itens(RG_Origem)) {
        // Qt emits clicked for a user's action but not for setChecked, so the handlers answer the
        // clerk's choice. The change handler runs first because it sets the visible fields from
        // the new value; the click handler may then ask its question and put the old origin back.
        connect(r, &QRadioButton::clicked, this, [this] {
            ui::runGuarded(this, [this] {
                RG_OrigemChange();
                RG_OrigemClick();
            });
        });
        // Enter and exit are hooked on each button and not on the group, so the remembered
        // position is refreshed whenever the focus reaches an item.
        ui::ControlEvents::of(r)->onEnter = [this] { RG_OrigemEnter(); };
        ui::ControlEvents::of(r)->onExit = [this] { RG_OrigemExit(); };
    }
}

// Builds the conversion page once: query texts, header labels and two read-only grids. It must run
// before AbreConversao, whose opening of the queries fires the handlers set here and so needs the
// labels to exist.
void TF_Titulo_Pagar_Detalhe::MontaConversao() {
    Q_ConversaoOrigem.sql().setText(SqlConversao(false));
    Q_ConversaoDestino.sql().setText(SqlConversao(true));
    // Both queries share the money format, which is applied again after each opening. The header's
    // value label takes displayText, so it follows the same format.
    for (db::Query* q : {&Q_ConversaoOrigem, &Q_ConversaoDestino})
        q->afterOpen = [](db::DataSet& d) { d.fieldByName("Valor").setDisplayFormat(QStringLiteral(",0.00;-,0.00")); };
    // The header follows the current row of the destination query, so moving through the
    // destination titles changes the value shown. The origin query does not touch it.
    Q_ConversaoDestino.afterScroll = [this](db::DataSet& d) {
        Label_Conversao->setText(d.fieldByName("Conversão").asString());
        Label_DataConversao->setText(d.fieldByName("Data").asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
        Label_ValorConversao->setText(d.fieldByName("Valor").displayText());
    };
    QWidget* pagina = tbs_Conversao;
    auto* l = new QVBoxLayout(pagina);
    auto* cab = new QHBoxLayout;
    // Adds a caption and a bold value label to the header row and returns the value label for the
    // member that will be refilled later.
    auto rotulo = [&](const char* nome, const QString& texto) {
        auto* valor = new QLabel(pagina);
        valor->setObjectName(QString::fromLatin1(nome));
        QFont negrito = valor->font();
        negrito.setBold(true);
        valor->setFont(negrito);
        cab->addWidget(new QLabel(texto, pagina));
        cab->addWidget(valor);
        return valor;
    };
    Label_Conversao = rotulo("Label_Conversao", QStringLiteral("Conversão"));
    Label_DataConversao = rotulo("Label_DataConversao", QStringLiteral("Data"));
    Label_ValorConversao = rotulo("Label_ValorConversao", QStringLiteral("Valor"));
    cab->addStretch(1);
    l->addLayout(cab);
    // Builds one boxed grid. The grid pointer is passed by reference so that the new grid lands in
    // the member itself, which keeps it reachable after this function ends.
    auto grade = [&](ui::DataGrid*& g, const char* nome, const QString& grupo, db::DataSource* fonte) {
        auto* box = new QGroupBox(grupo, pagina);
        auto* lb = new QVBoxLayout(box);
        g = new ui::DataGrid(QString::fromLatin1(nome), box);
        g->setDataSource(fonte);
        g->setReadOnly(true);
        const struct {
            const char* campo;
            int largura;
        } colunas[] = {{"Local", 45}, {"Empresa", 55}, {"Chave", 70}, {"Esp", 45}, {"Número Título", 110},
                       {"Emissão", 80}, {"Vencimento", 80}, {"Valor", 100}};
        // The same string serves as the column's three text arguments. It is read as UTF-8 because
        // names such as "Número Título" hold accents that fromLatin1 would garble.
        for (const auto& c : colunas) g->addColumn(QString::fromUtf8(c.campo), QString::fromUtf8(c.campo), QString::fromUtf8(c.campo), c.largura);
        // The title being edited stands out in bold navy.
        ui::DataGrid* grid = g;
        db::DataSource* f = fonte;
        // The handler outlives this lambda, so it captures the copied pointers f and grid by
        // value; capturing the parameters by reference would leave them dangling.
        g->onDrawCell = [this, grid, f](ui::GridCell& cell) {
            db::DataSet* d = f->dataSet();
            if (!d) return;
            // Painting reaches rows other than the current one, so the key is read through atRow
            // for the row being drawn and not from the dataset's present position.
            const int chave = d->atRow(cell.row, [d] { return int(d->fieldByName("Chave").asInteger()); });
            const bool editado = chave == lista_->Q_TituloPagar.fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger();
            cell.bold = editado;
            cell.textColor = editado ? QColor(0, 0, 128) : QColor(Qt::black);
            // Comes last because it must override the navy: on the selected row of a focused grid
            // the text turns white, while the bold still marks the edited title.
            if (cell.selected && cell.gridFocused) cell.textColor = QColor(Qt::white);
            Q_UNUSED(grid);
        };
        lb->addWidget(g);
        l->addWidget(box, 1);
    };
    grade(dbg_Origem, "dbg_Origem", QStringLiteral("Origem"), &DS_ConversaoOrigem);
    grade(dbg_Destino, "dbg_Destino", QStringLiteral("Destino"), &DS_ConversaoDestino);
}

// Finds the conversion the title takes part in, as origin or destination, and loads both sides of
// it. With several conversions the smallest number wins: a title in 12 and 40 shows 12. With none,
// MIN yields null, the comparison in the queries matches nothing, and the page is hidden.
void TF_Titulo_Pagar_Detalhe::AbreConversao() {
    const QVariant chave = lista_->Q_TituloPagar.fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
    const QVariant conversao = db::Query::scalar(
        QStringLiteral("SELECT MIN(SEQUENCIAL_CONVERSAO) FROM ZELTA_FIN.ITEM_CONVERSAO_PAGAR "
                       " WHERE SEQUENCIAL_TITULO_ORIGEM = :CHAVE OR SEQUENCIAL_TITULO_DESTINO = :CHAVE"),
        {{QStringLiteral("CHAVE"), chave}});
    for (db::Query* q : {&Q_ConversaoOrigem, &Q_ConversaoDestino}) {
        q->close();
        q->open({{QStringLiteral("SEQUENCIAL_CONVERSAO"), conversao}});
    }
    // With no destination row there is nothing to fill the header from, so it is cleared here;
    // otherwise it could keep the figures of the title shown before.
    if (Q_ConversaoDestino.isEmpty()) {
        Label_Conversao->clear();
        Label_DataConversao->clear();
        Label_ValorConversao->clear();
    }
    tbs_Conversao->setTabVisible(!Q_ConversaoDestino.isEmpty());
}

// The key comes from the list's current row, so the list must already stand on the title of this
// window. Closing first makes the query read the links again instead of keeping the earlier rows.
void TF_Titulo_Pagar_Detalhe::AbreNotasEntrada() {
    Q_NotaEntrada.close();
    Q_NotaEntrada.open({{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"),
                         lista_->Q_TituloPagar.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}});
}

// Sets which origins may be picked for the title just loaded. The steps go from the general to the
// particular, and a later one may undo an earlier one.
void TF_Titulo_Pagar_Detalhe::AjustaItensOrigem() {
    QList<QRadioButton*> itens = Itens(RG_Origem);
    const bool academico = Academico();
    // value() returns null for a position the group does not have, hence the null tests below.
    // Conversion sits at 5, or at 6 when the academic item is present, and payroll follows it.
    QRadioButton* conversao = itens.value(academico ? 6 : 5);
    QRadioButton* folha = itens.value(academico ? 7 : 6);
    const QString origem = lista_->Q_TituloPagar.fieldByName("ORIGEM").asString();
    // A title born from a conversion has its whole origin locked. For other titles just the
    // conversion item is closed, so that nobody turns a title into a converted one by hand.
    if (origem == QLatin1String("O")) RG_Origem->setEnabled(false);
    else if (conversao) conversao->setEnabled(false);
    if (folha) folha->setEnabled(false);
    if (QRadioButton* adiantamento = itens.value(2)) adiantamento->setEnabled(AdiantamentoFornecedorDetalhe);
    // Must stay last: for a manual title or a forecast it closes the advance item again, even when
    // the line above has just enabled it.
    desabilita_origem_avulso();
}

void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso() {
    // A manual title or a forecast edited from the list can only be another expense.
    if (!lista_->isVisible() || !lista_->Q_TituloPagar.active()) return;
    const QString origem = lista_->Q_TituloPagar.fieldByName("ORIGEM").asString();
    // Position 3 stands for D and position 4 for P, as the code tables in RG_OrigemClick show. A
    // forecast may thus be moved to another expense, but its own item is closed as well, so a
    // click cannot bring it back.
    if (origem != QLatin1String("D") && origem != QLatin1String("P")) return;
    SomenteOutrasDespesas(RG_Origem);
}

// Reopens the fields of a forecast that may still change. It applies to a title in Edit, not to
// one being inserted, and to approval situations N and V; in other cases nothing is touched.
void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao() {
    db::Query& q = lista_->Q_TituloPagar;
    if (q.state() != db::State::Edit || RG_Origem->value() != QLatin1String("P")) return;
    const QString situacao = q.fieldByName("SITUACAO_APROVACAO").asString();
    if (situacao != QLatin1String("N") && situacao != QLatin1String("V")) return;
    // A pending or endorsed forecast is opened for change.
    for (QWidget* w : std::initializer_list<QWidget*>{DBDateEdit2, DBDateEdit3, DBEdit7, DBEdit1, DBEdit15}) Habilita(w, true);
    B_Especie->setEnabled(true);
    edmObservacao->setReadOnly(false);
    edmObservacaoPagEletronico->setReadOnly(false);
    for (QWidget* b : std::initializer_list<QWidget*>{b_adiciona, b_modifica, b_exclui}) b->setEnabled(true);
    // In Qt a button inside a disabled group takes no input whatever its own state, so the group
    // is enabled before its items are chosen.
    RG_Origem->setEnabled(true);
    // During contract registration the positions 0 and 1 stay open besides 3, so the forecast can
    // also move to a note or a contract origin.
    if (lista_->v_CadastroContrato) SomenteOutrasDespesas(RG_Origem, {0, 1});
    else SomenteOutrasDespesas(RG_Origem);
}

// Keeps the position held before a choice, which RG_OrigemClick restores when the clerk refuses to
// lose the linked notes.
void TF_Titulo_Pagar_Detalhe::RG_OrigemEnter() { oldOrigem = RG_Origem->itemIndex(); }

// Derives the visible page and fields from the group's value alone and writes nothing to the
// title. That is why RG_OrigemClick can call it again after putting an old origin back.
void TF_Titulo_Pagar_Detalhe::RG_OrigemChange() {
    db::Query& q = lista_->Q_TituloPagar;
    const QString origem = RG_Origem->value();
    const bool nota = origem == QLatin1String("M") || origem == QLatin1String("T") || origem == QLatin1String("A");
    TabSheet6->setTabVisible(nota);
    // The contract fields show for T, and for P while a contract is being registered, provided
    // CONTRATO_CAMBIO is 0. A title of origin T with CONTRATO_CAMBIO 1 therefore hides them.
    const bool contrato = (origem == QLatin1String("T") || (origem == QLatin1String("P") && lista_->v_CadastroContrato)) &&
                          q.fieldByName("CONTRATO_CAMBIO").asInteger() == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{Label_Contrato, DBEdit18, B_Contrato}) w->setVisible(contrato);
    const bool matricula = origem == QLatin1String("C");
    for (QWidget* w : std::initializer_list<QWidget*>{Label_Documento, dbdtDocumento, b_Matricula}) w->setVisible(matricula);
}

// Works in two stages. First the page and company fields are set for the new position. Then, if
// the position is above 2 and notes are still linked, the clerk is asked: a yes unlinks them and
// keeps the new origin, while a no, or links changed meanwhile, falls through to the end, where
// the old origin is restored.
void TF_Titulo_Pagar_Detalhe::RG_OrigemClick() {
    db::Query& q = lista_->Q_TituloPagar;
    const int posicao = RG_Origem->itemIndex();
    bool empresa = true;
    switch (posicao) {
    case 0:
        TabSheet6->setTabVisible(true);
        empresa = false;
        if (EmEdicao(q)) q.fieldByName("ORIGEM").setAsString(QStringLiteral("M"));
        break;
    case 1:
    case 2:
        TabSheet6->setTabVisible(true);
        empresa = false;
        break;
    default: TabSheet6->setTabVisible(false); break;
    }
    DBEdit20->setEnabled(empresa);
    b_Empresa->setEnabled(empresa);
    // While editing, replicated data keep their company.
    if (q.state() == db::State::Edit && LeConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1) {
        DBEdit20->setEnabled(false);
        b_Empresa->setEnabled(false);
    }
    // Runs after both rounds of enabling, because the look is taken from the final state of each
    // field.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, DBEdit20})
        ui::applyLook(w, w->isEnabled() ? ui::Look::Editable : ui::Look::Disabled);
    DefineLocalCobrancaUsuario();
    // Positions 0 to 2 are the note origins, so their links may stay. With no item selected the
    // index is negative and the method ends here too.
    if (posicao <= 2) return;
    AbreNotasEntrada();
    if (Q_NotaEntrada.isEmpty()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?"), ui::mtWarning,
                                ui::mbYesNo) == ui::mrYes) {
        // Unlinked at once, whether or not the title is saved afterwards; only
        // the notes the question named: when another clerk linked or unlinked
        // one meanwhile, nothing is unlinked and the clerk is told.
        const QVariant titulo = q.fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
        // Lists the note keys in sorted order, since the query has no ORDER BY and two readings
        // may return the rows differently. The sort is textual, "12" before "7", which is enough
        // because the lists are merely compared for equality.
        const auto notas = [](db::Query& l) {
            QStringList n;
            for (l.first(); !l.eof(); l.next()) n << l.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asString();
            n.sort();
            return n;
        };
        const QStringList lidas = notas(Q_NotaEntrada);
        // Opened before the second reading, so that the comparison, the update and the delete
        // belong to one transaction. The question has been answered by then, so no transaction
        // waits on the clerk.
        db::Transaction t(Q_NotaEntrada.database());
        db::Query agora(DataBaseName());
        // Uses the very text of the displayed query; with a different one the two lists could
        // differ although nobody had changed a link.
        agora.open(Q_NotaEntrada.sql().text(), {{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), titulo}});
        if (notas(agora) != lidas) {
            // Rolled back before the message appears, so the transaction is not held while the
            // clerk reads it.
            t.rollback();
            ui::Dialogs::messageDlg(QStringLiteral("As notas relacionadas ao título foram alteradas por outro usuário "
                                                   "enquanto a pergunta estava aberta. Nenhuma nota foi excluída."),
                                    ui::mtWarning, ui::mbOK);
            AbreNotasEntrada();
        } else {
            // Two links are cut: the UPDATE clears the title's own note, and the DELETE removes
            // the due dates that point to the title. A title linked in the first way may have no
            // due dates, so a DELETE that finds no row is normal.
            db::Query u(DataBaseName());
            u.sql().setText(QStringLiteral(
                "UPDATE ZELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = "
                ":SEQUENCIAL_TITULO_PAGAR"));
            u.paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(titulo);
            u.execSql();
            // Takes the query as the UPDATE left it, so it has to stand before u receives the text
            // of the DELETE.
            db::requireWritten(u,
                               QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR "
                                              "= :SEQUENCIAL_TITULO_PAGAR"),
                               {{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), titulo}});
            u.sql().setText(QStringLiteral(
                "DELETE FROM ZELTA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"));
            u.paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(titulo);
            u.execSql();
            t.commit();
            AbreNotasEntrada();
            return;
        }
    }
    // Origin codes by item position; each table must keep the order of the buttons. Position 5
    // means O in the first and C in the second, where O and L move to 6 and 7.
    static const char* const semAcademico[] = {"M", "T", "A", "D", "P", "O", "L"};
    static const char* const comAcademico[] = {"M", "T", "A", "D", "P", "C", "O", "L"};
    const bool academico = Academico();
    // A negative position means no item was selected on entering, and ORIGEM is then left as it
    // is. The upper limit keeps the index inside the shorter table, whose last position is 6.
    if (oldOrigem >= 0 && oldOrigem < (academico ? 8 : 7) && EmEdicao(q))
        q.fieldByName("ORIGEM").setAsString(QString::fromLatin1(academico ? comAcademico[oldOrigem] : semAcademico[oldOrigem]));
    RG_Origem->setItemIndex(oldOrigem);
    // Called by hand to bring back the notes page and the contract or registration fields that
    // belong to the restored origin.
    RG_OrigemChange();
    RG_Origem->update();
    FocaControle(RG_Origem);
}

// Leads the clerk from the contract origin straight to the contract number. The CONTRATO_CAMBIO
// test matches the one in RG_OrigemChange, so the focus is not sent to a hidden field.
void TF_Titulo_Pagar_Detalhe::RG_OrigemExit() {
    if (RG_Origem->value() == QLatin1String("T") && lista_->Q_TituloPagar.fieldByName("CONTRATO_CAMBIO").asInteger() == 0)
        FocaControle(DBEdit18);
}

void TF_Titulo_Pagar_Detalhe::DBEdit18Exit() {
    db::Query& q = lista_->Q_TituloPagar;
    if (RG_Origem->value() != QLatin1String("T") || DBEdit18->text().trimmed().isEmpty()) return;
    // Counts the typed contract if its type is FO, DP or CG and it either names no supplier or
    // names the title's. For supplier 15, a contract of supplier 15 or of none gives 1, and one of
    // supplier 20 gives 0 and is refused.
    const int n = db::Query::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM ZELTA_FIN.CONTRATO C, ZELTA_FIN.TIPO_CONTRATO T
 WHERE C.ID_CONTRATO = :ID_CONTRATO AND T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO AND T.TIPO IN ('FO', 'DP', 'CG')
   AND (C.CODIGO_FORNECEDOR IS NULL OR C.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR))"),
                                    {{QStringLiteral("ID_CONTRATO"), q.fieldByName("ID_CONTRATO").value()},
                                     {QStringLiteral("CODIGO_FORNECEDOR"), q.fieldByName("CODIGO_FORNECEDOR").value()}},
                                    0)
                        .toInt();
    if (n > 0) return;
    ui::Dialogs::messageDlg(QStringLiteral("Este contrato não pertence a este fornecedor !"), ui::mtWarning, ui::mbOK);
    // The focus is moved before abort(), since nothing after that call runs.
    FocaControle(DBEdit18);
    abort();
}

void TF_Titulo_Pagar_Detalhe::B_ContratoClick() {
    db::Query& q = lista_->Q_TituloPagar;
    // The search window receives finished SQL, so the supplier goes in as text through Numero. A
    // title without a supplier is offered just the contracts that name none. For those, NVL shows
    // the supplier of the contract type instead.
    const QString sql = QStringLiteral(R"(SELECT C.CODIGO_EMPRESA "Empresa", C.ID_CONTRATO "Contrato", F.RAZAO_SOCIAL "Fornecedor",
       C.DATA_EMISSAO "Emissão", C.DATA_VENCIMENTO "Vencimento", C.VALOR "Valor"
  FROM ZELTA_FIN.CONTRATO C, ZELTA_FIN.TIPO_CONTRATO T, ZELTA_MAT.FORNECEDOR F
 WHERE C.ID_TIPO_CONTRATO = T.ID_TIPO_CONTRATO
   AND NVL(C.CODIGO_FORNECEDOR, T.CODIGO_FORNECEDOR_TIT) = F.CODIGO_FORNECEDOR
   AND T.TIPO IN ('FO', 'DP', 'CG')
   AND (C.CODIGO_FORNECEDOR IS NULL OR C.CODIGO_FORNECEDOR = %1)
 ORDER BY C.ID_CONTRATO)")
                            .arg(Numero(q.fieldByName("CODIGO_FORNECEDOR")));
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = new TF_PesquisaGlobal2(nullptr);
    const QVariant v = F_PesquisaGlobal2->Open(sql, 2, 3, 3, pgWordSearch);
    if (v.isNull()) return;
    // Nothing is changed until a contract has been picked; a title that was being browsed is then
    // put into edit so that the field can be written.
    if (!EmEdicao(q)) q.edit();
    q.fieldByName("ID_CONTRATO").setValue(v);
    // The picked contract passes the same check as a typed one, which applies when the origin is
    // T.
    DBEdit18Exit();
}

// Offers the registrations whose course belongs to the title's company, reached through the
// series. The chosen number is stored as text in DOCUMENTO. With a null company the comparison
// matches nothing and the list is empty.
void TF_Titulo_Pagar_Detalhe::b_MatriculaClick() {
    db::Query& q = lista_->Q_TituloPagar;
    const QString sql = QStringLiteral(R"(SELECT M.ID_MATRICULA "Matricula", M.ANO "Ano", M.ID_PESSOA_MATRICULADA "Código", P.NOME "Aluno",
       M.SITUACAO "Situação"
  FROM ZELTA_ACAD.MATRICULA M, ZELTA_ACAD.PESSOA P, ZELTA_ACAD.SERIE S, ZELTA_ACAD.CURSO C
 WHERE M.ID_PESSOA_MATRICULADA = P.ID_PESSOA AND M.ID_SERIE = S.ID_SERIE AND S.ID_CURSO = C.ID_CURSO
   AND C.CODIGO_EMPRESA = %1
 ORDER BY P.NOME, M.ANO)")
                            .arg(Numero(q.fieldByName("CODIGO_EMPRESA")));
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = new TF_PesquisaGlobal2(nullptr);
    const QVariant v = F_PesquisaGlobal2->Open(sql, 1, 4, 3, pgWordSearch);
    if (v.isNull()) return;
    if (!EmEdicao(q)) q.edit();
    q.fieldByName("DOCUMENTO").setAsString(v.toString());
}

} // namespace zelta
