/*
 * Shows a modal list of EPEC notes still in processing or rejected, and sends the ticked ones
 * through the manager window's own "Resolve" routine. Ticks live in the cached Q_Nota rows; a send
 * turns them into ids under key 1, which the manager's selection query reads, and key 2, which
 * keeps the sent notes in this list whatever their new situation. The Resolver button first
 * regenerates each ticked note and its items from the source document, while Transmitir skips that
 * step. After the routine returns, the manager's log is copied here and the list and its counters
 * are reloaded.
 */
#include "edoc/U_eDoc_EPEC.h"
#include "platform/db/MarkRows.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Controles.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/ToolBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>

namespace zelta {

namespace {

// EPEC notes not yet through (in processing or rejected), and the notes of
// this window's last run (key 2), whatever their situation now.
const char* const kSqlNotas = R"(SELECT DECODE(NF.SITUACAO, 'P', 1, 'D', 1, 'R', 1, 0) SEL,
       NVL(M.CODIGO, '55') MODELO, NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO,
       SUBSTR(ZELTA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100) SITUACAO_NOTA,
       SUBSTR(ZELTA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 100) MODO,
       NF.CATEGORIA, NF.ID_ENTIDADE_DEST, NF.ID_ENTIDADE_DEST CODIGO_ENTIDADE_DEST, NF.DEST_NOME NOME_DEST,
       E.NOME RAZAO, NF.DATA_EMISSAO, NF.DATA_SAIDA DATA_SAIDA_ENTRADA, NF.VALOR_TOTAL, NF.PESO_BRUTO,
       NF.USUARIO_CRIACAO || ' ' || TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI:SS') CRIACAO,
       NF.ID_NOTA_FISCAL, NF.CHAVE_ACESSO, NF.SITUACAO, NF.CODIGO_EMPRESA, NF.TIPO_DOCUMENTO, NF.FORMA_EMISSAO
  FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_FIS.MODELO_DOCUMENTO_EFD M, ZELTA_VEN.ENTIDADE E
 WHERE M.ID_MODELO_DOCUMENTO_EFD(+) = NF.ID_MODELO_DOCUMENTO_EFD
   AND E.ID_ENTIDADE(+) = NF.ID_ENTIDADE_DEST
   AND ((NF.FORMA_EMISSAO = 4 AND NF.SITUACAO IN ('P', 'R'))
        OR NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 2))
 ORDER BY NF.NUMERO_DOCUMENTO)";

// The items of each kind of source document, by the note's ORIGEM; "FE"
// (cattle purchase) takes the items of both of its tables.
struct ItensOrigem {
    // Compared as whole strings, so "F" does not pick up "FE" or "FEA". One origin may stand in
    // several entries, and then every matching entry runs.
    QStringList origens;
    // Takes the source document's sequence as :SEQ, its one bind. The item id must be the first
    // column, because RegerarNFe reads it by position.
    const char* sql;
};
// An origin absent from this table still gets its note regenerated, but no items. With "FE" the
// fourth and fifth entries both match, so the ITEM_ESPECIE_NOTA items run before the
// ITEM_DESCRICAO_NOTA ones; "FEA" runs the fourth alone.
const ItensOrigem kItensOrigem[] = {
    {{QStringLiteral("F")},
     "SELECT ID_ITEM_SAIDA_PRODUTO FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ "
     "ORDER BY ID_ITEM_SAIDA_PRODUTO"},
    {{QStringLiteral("A")},
     "SELECT SEQUENCIAL_ITEM_NOTA_SERVICO FROM ZELTA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ "
     "ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO"},
    {{QStringLiteral("ES")},
     "SELECT SEQUENCIAL_ITEM_ENTRADA FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQ "
     "ORDER BY SEQUENCIAL_ITEM_ENTRADA"},
    {{QStringLiteral("FEA"), QStringLiteral("FE")},
     "SELECT ID_ITEM_ESPECIE_NOTA FROM ZELTA_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQ "
     "ORDER BY ID_ITEM_ESPECIE_NOTA"},
    {{QStringLiteral("FEM"), QStringLiteral("FE")},
     "SELECT ID_ITEM_DESCRICAO_NOTA FROM ZELTA_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQ "
     "ORDER BY ID_ITEM_DESCRICAO_NOTA"},
    {{QStringLiteral("DS")},
     "SELECT I.ID_DEVOLUCAO_CLIENTE_ITEM FROM ZELTA_VEN.DEVOLUCAO_CLIENTE_ITEM I, ZELTA_VEN.DEVOLUCAO_CLIENTE_NOTA N, "
     "ZELTA_VEN.DEVOLUCAO_CLIENTE D WHERE N.ID_DEVOLUCAO_CLIENTE_NOTA = I.ID_DEVOLUCAO_CLIENTE_NOTA "
     "AND D.ID_DEVOLUCAO_CLIENTE = N.ID_DEVOLUCAO_CLIENTE AND D.SEQUENCIAL_NOTA_ENTRADA = :SEQ "
     "ORDER BY I.ID_DEVOLUCAO_CLIENTE_ITEM"},
    {{QStringLiteral("DE")},
     "SELECT I.ID_ITEM_NOTA_DEVOLUCAO FROM ZELTA_MAT.ITEM_NOTA_DEVOLUCAO I, ZELTA_MAT.ENTRADA_NOTA_DEVOLUCAO E, "
     "ZELTA_MAT.NOTA_DEVOLUCAO N WHERE E.ID_ENTRADA_NOTA_DEVOLUCAO = I.ID_ENTRADA_NOTA_DEVOLUCAO "
     "AND N.ID_NOTA_DEVOLUCAO = E.ID_NOTA_DEVOLUCAO AND N.SEQUENCIAL_NOTA_SAIDA = :SEQ "
     "ORDER BY I.ID_ITEM_NOTA_DEVOLUCAO"},
};

// Runs one PL/SQL block with values bound by name. Each call has its own Query on DataBaseName(),
// so the replication flag and the surrounding transaction in RegerarNFe rely on these calls
// sharing one session.
void executaBloco(const QString& bloco, db::Query::Binds binds) {
    db::Query q(DataBaseName());
    q.sql().setText(bloco);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.execSql();
}

} // namespace

// Key 2 is emptied here, before the first load, so the list opens with the pending EPEC notes
// alone. This class does not empty it between runs: notes sent earlier from the same window stay
// listed. The query itself is opened later, by FormShow.
TF_eDocContingenciaEPEC::TF_eDocContingenciaEPEC(TF_eDoc& gerenciador)
    : TF_DetailGrid5(&gerenciador), Q_Nota(DataBaseName(), QStringLiteral("Q_Nota")),
      DS_Nota(QStringLiteral("DS_Nota"), &Q_Nota), gerenciador_(gerenciador) {
    setObjectName(QStringLiteral("F_eDocContingenciaEPEC"));
    setCaption(QStringLiteral("Documentos em Contingência EPEC não Autorizados"));
    // Ticking is kept in memory only.
    Q_Nota.setCachedUpdates(true);
    Q_Nota.sql().setLines(QString::fromUtf8(kSqlNotas).split(u'\n'));
    montaTela();
    LimpaClausulaIn(2);
    fireCreate();
}

void TF_eDocContingenciaEPEC::montaTela() {
    B_Novo->hide();
    // Both pointers name one button, the one inherited from the base form, now shown as
    // Transmitir. Enabling or disabling either affects the same control.
    B_Transmitir = B_Grava;
    B_Transmitir->setObjectName(QStringLiteral("B_Transmitir"));
    B_Transmitir->setText(QStringLiteral("&Transmitir"));
    B_Transmitir->setToolTip(QStringLiteral("Transmitir NFe"));
    b_Resolver = AdicionaBotao(QStringLiteral("b_Resolver"), QStringLiteral("&Resolver"), QStringLiteral("Resolver NFe"));
    b_localiza = AdicionaBotao(QStringLiteral("b_localiza"), QStringLiteral("&Localiza"), QStringLiteral("Localizar NFe"));
    ui::bindClick(b_Resolver, this, [this](QObject*) { TransmitirNotas(true); });
    ui::bindClick(b_localiza, this, [this](QObject*) { abreLista(); });

    auto* contadores = new QHBoxLayout;
    contadores->setSpacing(24);
    auto rotulo = [&](const char* nome) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        contadores->addWidget(l);
        return l;
    };
    lblEnviados = rotulo("lblEnviados");
    lblAutorizados = rotulo("lblAutorizados");
    lblErros = rotulo("lblErros");
    lblErros->setStyleSheet(QStringLiteral("color: red;"));
    contadores->addStretch(1);
    ClientLayout()->addLayout(contadores);

    auto* divisao = new QSplitter(Qt::Vertical, this);
    auto* painelGrade = new QWidget(divisao);
    auto* vGrade = new QVBoxLayout(painelGrade);
    vGrade->setContentsMargins(0, 0, 0, 0);
    grdNotas = new ui::DataGrid(QStringLiteral("grdNotas"), painelGrade);
    grdNotas->setDataSource(&DS_Nota);
    ui::GridColumn* sel = grdNotas->addColumn(QStringLiteral("grdNotasSEL"), QStringLiteral("SEL"), QStringLiteral(" "), 28);
    // These two values must agree with the 1 and 0 that the query's SEL column yields and with the
    // test for 1 in TransmitirNotas.
    sel->setCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    const struct { const char* campo; const char* titulo; int largura; } colunas[] = {
        {"MODELO", "Mod.", 35}, {"ESPECIE", "Esp.", 40}, {"SERIE", "Serie ", 40},
        {"NUMERO_DOCUMENTO", "Documento", 75}, {"ID_NOTA_FISCAL", "Chave", 60}, {"MODO", "Modo ", 120},
        {"SITUACAO_NOTA", "Situação", 120}, {"NOME_DEST", "Destinatário", 180}, {"RAZAO", "Razão Social", 180},
        {"DATA_EMISSAO", "Emissão", 80}, {"DATA_SAIDA_ENTRADA", "Saída/Entrada", 90},
        {"VALOR_TOTAL", "Valor Total", 90}, {"CATEGORIA", "Categoria ", 70}, {"CRIACAO", "Usuário Criação", 170},
        {"CHAVE_ACESSO", "Chave de Acesso", 320},
    };
    for (const auto& c : colunas) {
        ui::GridColumn* col = grdNotas->addColumn(QStringLiteral("grdNotas") + QString::fromLatin1(c.campo),
                                                  QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
        // SEL stays the one editable column; the note data is for viewing.
        col->setReadOnly(true);
        if (QLatin1String(c.campo) == QLatin1String("VALOR_TOTAL")) col->setValueKind(ui::ValueKind::Money);
    }
    vGrade->addWidget(grdNotas, 1);
    auto* botoes = new QHBoxLayout;
    auto botao = [&](const char* nome, const QString& titulo) {
        auto* b = new QPushButton(titulo, painelGrade);
        b->setObjectName(QString::fromLatin1(nome));
        botoes->addWidget(b);
        return b;
    };
    B_SelecionarTodos = botao("B_SelecionarTodos", QStringLiteral("Selecionar Todos"));
    B_DesmarcarTodos = botao("B_DesmarcarTodos", QStringLiteral("Desmarcar Todos"));
    B_InverterSelecao = botao("B_InverterSelecao", QStringLiteral("Inverter Seleção"));
    botoes->addStretch(1);
    vGrade->addLayout(botoes);
    ui::bindClick(B_SelecionarTodos, this, [this](QObject*) { MarcarNotas(1); });
    ui::bindClick(B_DesmarcarTodos, this, [this](QObject*) { MarcarNotas(0); });
    ui::bindClick(B_InverterSelecao, this, [this](QObject*) { MarcarNotas(2); });

    RichProgresso = new ui::LogPane(QStringLiteral("RichProgresso"), divisao);
    divisao->setStretchFactor(0, 3);
    divisao->setStretchFactor(1, 1);
    ClientLayout()->addWidget(divisao, 1);
    resize(1000, 600);
}

void TF_eDocContingenciaEPEC::FormShow(QObject* sender) {
    TF_DetailGrid5::FormShow(sender);
    abreLista();
}

// Reloads the list and recounts it. Ticks changed by hand are dropped, and SEL returns to the
// query's default: ticked for P, D and R, clear otherwise.
void TF_eDocContingenciaEPEC::abreLista() {
    // Discards the cached tick changes before closing; they were never meant for the database.
    Q_Nota.cancelUpdates();
    Q_Nota.close();
    Q_Nota.open();
    qtdTotal_ = Q_Nota.rowCount();
    qtdAutorizados_ = qtdErros_ = 0;
    for (int linha = 0; linha < Q_Nota.rowCount(); ++linha) {
        const QString situacao = Q_Nota.atRow(linha, [&] { return Q_Nota.fieldByName("SITUACAO").asString(); });
        if (situacao == u"A") ++qtdAutorizados_;
        // P counts as an error along with R, since the note is still not through. Other situations
        // enter the total alone: rows A, A, R, P and D give 5 in total, 2 authorised and 2 with
        // error.
        if (situacao == u"R" || situacao == u"P") ++qtdErros_;
    }
    atualizaContadores();
}

void TF_eDocContingenciaEPEC::atualizaContadores() {
    // Keeps the sent figure from exceeding the list, and stores the lowered value: 12 sent with 10
    // rows listed shows "10 / 10".
    qtdEnvio = std::min(qtdEnvio, qtdTotal_);
    lblEnviados->setText(QStringLiteral("Documentos Enviados: %1 / %2").arg(qtdEnvio).arg(qtdTotal_));
    lblAutorizados->setText(QStringLiteral("Autorizados: %1").arg(qtdAutorizados_));
    lblErros->setText(QStringLiteral("Com Erro: %1").arg(qtdErros_));
}

// modo: 1 ticks, 0 clears, 2 inverts the notes the grid shows.
void TF_eDocContingenciaEPEC::MarcarNotas(int modo) {
    if (!Q_Nota.active()) abreLista();
    Q_Nota.checkBrowseMode();
    grdNotas->expandAll();
    db::markRows(Q_Nota, QStringLiteral("SEL"), modo == 2 ? db::Mark::Invert : db::markOf(modo),
                    grdNotas->displayRows());
    Q_Nota.first();
}

void TF_eDocContingenciaEPEC::B_GravaClick(QObject*) { TransmitirNotas(false); }
void TF_eDocContingenciaEPEC::Grava1Click(QObject*) { TransmitirNotas(false); }

// Sends the ticked notes, with regerar true regenerating them first. The order matters: keys
// filled, manager selection reopened, routine run, log copied, list reloaded.
void TF_eDocContingenciaEPEC::TransmitirNotas(bool regerar) {
    B_Transmitir->setEnabled(false);
    b_Resolver->setEnabled(false);
    vEnviandoSefaz = true;
    // Set up before anything that can throw, so the buttons and the sending flag are restored on a
    // missing routine, a failed regeneration or a failed send as well.
    auto fim = qScopeGuard([this] {
        B_Transmitir->setEnabled(true);
        b_Resolver->setEnabled(true);
        vEnviandoSefaz = false;
        RichProgresso->setFocus();
    });
    if (!Q_Nota.active()) abreLista();
    Q_Nota.checkBrowseMode();
    const TF_eDoc::TRotinaAcao resolve = gerenciador_.rotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Resolve);
    // Checked before the keys are cleared, so an unavailable routine leaves them untouched.
    if (!resolve) throw Exception(QStringLiteral("Atenção! A operação \"Resolve\" não está disponível para este documento."));
    LimpaClausulaIn(1);
    LimpaClausulaIn(10);
    // The ids are gathered in full before any note is regenerated or any key written.
    QList<double> marcadas;
    for (int linha = 0; linha < Q_Nota.rowCount(); ++linha) {
        Q_Nota.atRow(linha, [&] {
            if (Q_Nota.fieldByName("SEL").asInteger() == 1)
                marcadas << Q_Nota.fieldByName("ID_NOTA_FISCAL").asFloat();
        });
    }
    for (double id : marcadas) {
        // A failure here leaves the method at once, before the resolve call, so nothing is sent.
        // With three notes ticked and the second failing, the first has already been committed and
        // the third is not touched.
        if (regerar) RegerarNFe(id);
        InsereClausulaIn(1, id);
        InsereClausulaIn(2, id);
    }
    qtdEnvio = 0;
    atualizaContadores();
    RichProgresso->clear();
    RichProgresso->addLine(QStringLiteral("Aguarde o processamento em vermelho"), Qt::red);
    // Only the ticked notes go to the resolve: the manager's selection is the notes under key 1.
    gerenciador_.Q_NFeSelecionada.close();
    gerenciador_.Q_NFeSelecionada.open();
    gerenciador_.Q_NFeSelecionada.first();
    resolve(gerenciador_, gerenciador_.Q_NFeSelecionada);
    // Set after the routine returns, so the counter stays at 0 if it throws. The reload below puts
    // the new figure on screen.
    qtdEnvio = int(marcadas.size());
    // Comes before the closing line because the copy clears the pane, the red waiting line
    // included.
    CopiarLogGerenciador();
    RichProgresso->addLine(QStringLiteral("Processo Concluído"));
    abreLista();
}

void TF_eDocContingenciaEPEC::CopiarLogGerenciador() {
    RichProgresso->clear();
    const ui::LogPane& log = *gerenciador_.RichProgresso;
    const QStringList linhas = log.lines();
    for (int i = 0; i < linhas.size(); ++i) RichProgresso->addLine(linhas[i], log.lineColor(i));
}

// Rebuilds one note from its source document: the note first, then its items, in one transaction
// committed after the last item. Any failure leaves before the commit.
void TF_eDocContingenciaEPEC::RegerarNFe(double idNotaFiscal) {
    try {
        db::Query nota(DataBaseName());
        nota.open(QStringLiteral("SELECT SEQUENCIAL_NOTA, ORIGEM FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"),
                  {{QStringLiteral("ID"), idNotaFiscal}});
        if (nota.isEmpty())
            throw Exception(QStringLiteral("Nota fiscal %1 não encontrada.").arg(qlonglong(idNotaFiscal)));
        const QVariant sequencial = nota.fieldByName("SEQUENCIAL_NOTA").value();
        const QString origem = nota.fieldByName("ORIGEM").asString();

        db::Transaction transacao(nota.database());
        executaBloco(QStringLiteral("BEGIN ZELTA.PKG_RPL.ENABLE_REPLICATION_MODE; END;"), {});
        // Replication mode is a session flag: it must not outlive the regeneration, whatever its end.
        auto desliga = qScopeGuard([] {
            try {
                executaBloco(QStringLiteral("BEGIN ZELTA.PKG_RPL.DISABLE_REPLICATION_MODE; END;"), {});
            } catch (const std::exception&) {
                // The regeneration's own outcome is what the clerk must see.
            }
        });
        executaBloco(QStringLiteral("BEGIN ZELTA_NFE.PKG_NOTA_FISCAL.GERAR_NFE(:P_SEQ, :P_ORIGEM, 1); END;"),
                     {{QStringLiteral("P_SEQ"), sequencial}, {QStringLiteral("P_ORIGEM"), origem}});
        for (const ItensOrigem& itens : kItensOrigem) {
            // The loop goes on after a match, which "FE" needs to reach its second table.
            if (!itens.origens.contains(origem)) continue;
            db::Query q(DataBaseName());
            q.open(QString::fromUtf8(itens.sql), {{QStringLiteral("SEQ"), sequencial}});
            for (int linha = 0; linha < q.rowCount(); ++linha) {
                const QVariant item = q.atRow(linha, [&] { return q.fields().at(0)->value(); });
                executaBloco(QStringLiteral("BEGIN ZELTA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(:P_ITEM, :P_ORIGEM, 1); END;"),
                             {{QStringLiteral("P_ITEM"), item}, {QStringLiteral("P_ORIGEM"), origem}});
            }
        }
        transacao.commit();
    } catch (const Abort&) {
        // Passed on unchanged; this handler must precede the general one, which would turn an
        // Abort into an ordinary error message.
        throw;
    } catch (const std::exception& e) {
        throw Exception(ui::exceptionMessage(e));
    }
}

// Installs the opener as a hook on the manager. The dialog lives on the stack, so its state ends
// when the modal call returns and each opening starts afresh.
void InstalaContingenciaEPEC(TF_eDoc& janela) {
    janela.abreContingenciaEPEC = [](TF_eDoc& j) {
        TF_eDocContingenciaEPEC dialogo(j);
        dialogo.showModal();
    };
}

} // namespace zelta
