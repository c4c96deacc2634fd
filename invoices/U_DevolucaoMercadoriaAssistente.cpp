// The goods-return assistant: its pages, the way through them by kind of
// return, the update of the returned order and the windows it opens.
#include "invoices/U_DevolucaoMercadoriaAssistente.h"

#include "invoices/PesquisaDevolucao.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "invoices/PedidoDevolucao.h"
#include "invoices/U_DevolucaoDigitacaoPedido.h"
#include "invoices/U_DevolucaoExportacaoProdutosManual.h"
#include "invoices/U_MotivoDevolucao.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"
#include "receivables/U_DevolucaoMercadoria.h"
#include "receivables/U_Recebimento_Titulo.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "shipping/U_ExportacaoProdutosExpedidos.h"

#include <QFrame>
#include <algorithm>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QUuid>
#include <QVBoxLayout>

namespace zelta {

namespace {

// The caption of a page's last button is also state: Avancar compares it with kConcluir on pages
// 0, 1, 5 and 11 to decide between closing the assistant and going on. A changed wording has to
// stay equal to the one in kPaginas, or the click takes the other way.
const QString kVoltar = QStringLiteral("< &Voltar");
const QString kAvancar = QStringLiteral("&Avançar >");
const QString kConcluir = QStringLiteral("&Concluir");

// Each page: its instruction text and which buttons its row holds.
struct DefinicaoPagina {
    // Held as a UTF-8 literal and turned into a QString with fromUtf8 when the page is built;
    // fromLatin1 would garble the accents.
    const char* texto;
    // False for page 6 alone, the reason page most kinds of return start on; its `voltar` button
    // is then not created, and the code that touches it tests the pointer first.
    bool voltar;
    const char* ultimo; // caption of the last button before "&Cancelar"
};
// The position in this table is the page number: the same index picks the entry in `paginas`, the
// widget in Notebook1 and the case in Avancar and Voltar. A page inserted in the middle would
// shift them all, so a new one belongs at the end, together with the loops that count to 12.
const DefinicaoPagina kPaginas[12] = {
    {"Clique no Botão Atualiza Pedido Devolvido para atualizar o pedido com os produtos devolvidos.", true,
     "&Avançar >"},
    {"Clique no Botão Instrução para realizar o a Concessão de Abatimento.", true, "&Concluir"},
    {"Clique no Botão Instrução para realizar o a Devolução Integral.", true, "&Avançar >"},
    {"Clique no Botão Baixa Título para efetuar a Baixa do(s) Título(s).", true, "&Concluir"},
    {"Clique no Botão Gerar Pedido para Gerar um Novo Pedido de refaturamento.", true, "&Avançar >"},
    {"Clique no Botão Instrução para realizar a Instrução desejada.", true, "&Concluir"},
    {"Informe o motivo da Devolução:", false, "&Avançar>"},
    {"Clique no botão abaixo para lançar o Título a Receber:", true, "&Concluir"},
    {"Se desejar tranportar os Produtos Expedidos do Pedido devolvido para o novo pedido, clique em um dos botões "
     "abaixo.",
     true, "&Avançar >"},
    {"Clique no Botão Instrução para realizar a Concessão de Abatimento, ou no Botão Título Pagar para lançar o "
     "valor devolvido a pagar.",
     true, "&Concluir"},
    {"Informe o Pedido de Venda para Abatimento:", true, "&Avançar >"},
    {"Escolha como o valor devolvido será tratado:", true, "&Avançar >"},
};

// Shorthand for the one-value reads of this source. Callers tell "no row" from a found value with
// isValid() or isNull() on the result, so that difference has to be kept.
QVariant valor(const QString& sql, db::Query::Binds binds) { return db::Query::scalar(sql, binds); }

// Creates a page button under a fixed object name, by which it can be found; signals are bound
// later, at the end of MontaTela.
QPushButton* botao(const char* nome, const QString& texto, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    // In a QDialog an auto-default button is pressed by Enter. The reason field uses Enter to
    // check its code, so no button may react to that key.
    b->setAutoDefault(false);
    return b;
}

// The receivable title of the order still open (no settlement date).
const char* const kTituloAberto = "EXISTS (SELECT 1 FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, "
                                  "ZELTA_FIN.TITULO_RECEBER T\n"
                                  "  WHERE R.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
                                  "    AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
                                  "    AND T.DATA_BAIXA IS NULL)";


// Deletes a re-billing order this return made, with its items, occurrences
// and link, inside the caller's transaction; returns its load. The order is
// read locked and deleted only while still unbilled: one another clerk billed
// meanwhile is his invoice's now, and the return is not undone under it.
QVariant ApagaPedidoRefaturamento(const QVariant& p) {
    const db::Query::Binds chave{{QStringLiteral("P"), p}};
    db::Query lido(DataBaseName());
    // FOR UPDATE keeps the row locked until the caller's transaction ends, so the status tested
    // below cannot change before the delete. NVL turns a null status into a blank, which counts as
    // unbilled.
    lido.open(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO, NUMERO_PEDIDO, NVL(SITUACAO, ' ') SITUACAO "
                             "FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P FOR UPDATE"),
              chave);
    // An order that no longer exists has nothing to delete; the null result tells the caller that
    // there is no load to look at either.
    if (lido.isEmpty()) return QVariant();
    // Throwing here rolls back the whole undo of DesfazDevolucao, not only this order, and the
    // message reaches the clerk with the order number in it.
    if (lido.fieldByName("SITUACAO").asString() == QLatin1String("F"))
        throw Exception(QStringLiteral("O pedido de refaturamento %1 foi faturado por outro usuário; cancele a "
                                       "nota fiscal dele antes de desfazer a devolução.")
                            .arg(lido.fieldByName("NUMERO_PEDIDO").asString()));
    // Read before the deletes, because the order row that names the load is gone afterwards.
    const QVariant romaneio = lido.fieldByName("SEQUENCIAL_ROMANEIO").value();
    db::Query apaga(DataBaseName());
    // The dependent rows go first and the order last, so that no occurrence, item or link is left
    // pointing at a deleted order.
    apaga.sql().setText(QStringLiteral("BEGIN\n"
                                       "  DELETE FROM ZELTA_VEN.OCORRENCIA_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P;\n"
                                       "  DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P;\n"
                                       "  DELETE FROM ZELTA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :P;\nEND;"));
    apaga.paramByName(QStringLiteral("P")).setValue(p);
    apaga.execSql();
    // The status test is repeated in the statement itself, so the delete cannot take a billed
    // order even if the check above were moved or dropped. NVL is needed here too: a null status
    // compared with 'F' is neither true nor false, and the row would stay.
    apaga.sql().setText(QStringLiteral("DELETE FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P AND NVL(SITUACAO, ' ') <> 'F'"));
    apaga.paramByName(QStringLiteral("P")).setValue(p);
    apaga.execSql();
    db::requireWritten(apaga, QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"), chave);
    return romaneio;
}

} // namespace

// Translates the kind of return into the letter stored with it. The weight-break flag wins over
// the kind: kind 3 gives "B", but kind 3 with quebraPeso gives "Q". Kind 1 gives "R", kind 8 gives
// "O". B_InstrucaoClick relies on "O" to find the rebate order's titles.
QString TF_DevolucaoMercadoriaAssistente::TipoDevolucaoDoTipo(int tipo, bool quebraPeso) {
    if (quebraPeso) return QStringLiteral("Q");
    static const char kLetras[] = "DRDBBDDDO";
    // The upper bound is the last index of the nine letters above; a longer string needs a higher
    // bound. A kind outside 0 to 8 falls back to "D" instead of reading past the array.
    if (tipo < 0 || tipo > 8) return QStringLiteral("D");
    return QString(QLatin1Char(kLetras[tipo]));
}

// Gives the in-memory dataset of returned items its columns. B_AtualizaPedidoClick reads
// SEQUENCIAL_PRODUTO, DESCONTO and QUANTIDADE by name from the items of the return, so these names
// are a contract between the two.
void TF_DevolucaoMercadoriaAssistente::DefineItensDevolvidos(db::MemDataset& itens) {
    using db::FieldType;
    // The size matters for the string columns only; the numeric ones pass 0.
    const struct {
        const char* nome;
        FieldType tipo;
        int tamanho;
    } campos[] = {{"SEQUENCIAL_PRODUTO", FieldType::Integer, 0},
                  {"CODIGO_PRODUTO", FieldType::String, 20},
                  {"DESCRICAO", FieldType::String, 100},
                  {"QUANTIDADE", FieldType::Money, 0},
                  {"DESCONTO", FieldType::Money, 0},
                  {"TIPO_UNIDADE_MEDIDA", FieldType::String, 1},
                  {"QUANTIDADE_CAIXAS", FieldType::Money, 0},
                  {"valor_unitario", FieldType::Money, 0},
                  {"VALOR_UNITARIO_TABELA", FieldType::Money, 0},
                  {"UNIDADE_MEDIDA_FATURAMENTO", FieldType::String, 6},
                  {"QUANTIDADE_FATURAMENTO", FieldType::Money, 0},
                  {"VALOR_UNITARIO_FATURAMENTO", FieldType::Money, 0}};
    for (const auto& c : campos) itens.addField(QString::fromLatin1(c.nome), c.tipo, db::FieldKind::Data, c.tamanho);
}

// Builds the order helper, then the widgets, then hooks the show event. Nothing of a particular
// return is loaded here: FormShow does that at each show, which lets the same window start again
// with a clean run.
TF_DevolucaoMercadoriaAssistente::TF_DevolucaoMercadoriaAssistente(QWidget* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("F_DevolucaoMercadoriaAssistente"));
    setCaption(QStringLiteral("Assistente - Devolução Mercadoria"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setCentered(true);
    // The company comes from the open return window when there is one, because the return may
    // belong to another company than the one the user works in; otherwise the current company is
    // used.
    pedido_ = std::make_unique<PedidoDevolucao>(F_DevolucaoMercadoria ? F_DevolucaoMercadoria->CodigoEmpresa
                                                                     : EmpresaAtual());
    MontaTela();
    // FormShow reads the return window and throws without one, so it is tied to the show and not
    // called from the constructor.
    onShow = [this](QObject*) { FormShow(); };
    // Fired last, when the widgets and the show handler are in place for whatever listens to the
    // creation.
    fireCreate();
}

// Defaulted here, where PedidoDevolucao.h is included: std::unique_ptr needs the complete type to
// delete its object.
TF_DevolucaoMercadoriaAssistente::~TF_DevolucaoMercadoriaAssistente() = default;

db::Query& TF_DevolucaoMercadoriaAssistente::Q_Pedido() { return pedido_->Q_Pedido; }
// Number of the re-billing order, 0 while there is none. The cancel and the export work from this
// value, and DesfazDevolucao sets it back to 0 after a successful undo.
double TF_DevolucaoMercadoriaAssistente::pedido() const { return pedido_->pedido; }

// Works in two passes: the loop creates the twelve pages from kPaginas with their own controls,
// and the part after it binds the events. The bindings have to stay behind the loop, since they
// use button pointers that the loop fills in.
void TF_DevolucaoMercadoriaAssistente::MontaTela() {
    resize(620, 330);
    auto* raiz = new QVBoxLayout(this);
    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    raiz->addWidget(Notebook1);
    for (int i = 0; i < 12; ++i) {
        const DefinicaoPagina& def = kPaginas[i];
        Pagina& p = paginas[i];
        p.folha = new QWidget(Notebook1);
        p.folha->setObjectName(QStringLiteral("TabSheet%1").arg(i));
        auto* linha = new QHBoxLayout(p.folha);
        auto* faixa = new QFrame(p.folha);
        faixa->setObjectName(QStringLiteral("Image%1").arg(i));
        faixa->setFixedWidth(120);
        faixa->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1f4e79, "
                                            "stop:1 #6fa8dc); border-radius: 4px;"));
        linha->addWidget(faixa);
        auto* corpo = new QVBoxLayout;
        linha->addLayout(corpo, 1);
        auto* texto = new QLabel(QString::fromUtf8(def.texto), p.folha);
        texto->setObjectName(QStringLiteral("Label%1").arg(i));
        texto->setWordWrap(true);
        QFont f = texto->font();
        f.setBold(true);
        texto->setFont(f);
        corpo->addWidget(texto);
        auto* acoes = new QVBoxLayout;
        corpo->addSpacing(16);
        corpo->addLayout(acoes);
        corpo->addStretch(1);
        auto* fila = new QHBoxLayout;
        fila->addStretch();
        corpo->addLayout(fila);
        if (def.voltar) {
            // The temporary QString behind qPrintable lives until the end of this full expression,
            // and botao copies the name into a QString of its own, so no pointer to it outlives
            // the call.
            p.voltar = botao(qPrintable(QStringLiteral("B_Voltar%1").arg(i)), kVoltar, p.folha);
            fila->addWidget(p.voltar);
        }
        // Page 6 places "&Cancelar" before its last button, the other pages after it. The layout
        // keeps the order of the addWidget calls, which is why the same button is created at two
        // places.
        if (i == 6) {
            p.cancelar = botao("B_Cancelar6", QStringLiteral("&Cancelar"), p.folha);
            fila->addWidget(p.cancelar);
        }
        p.avancar = botao(qPrintable(QStringLiteral("B_Avancar%1").arg(i)), QString::fromUtf8(def.ultimo), p.folha);
        fila->addWidget(p.avancar);
        if (i != 6) {
            p.cancelar = botao(qPrintable(QStringLiteral("B_Cancelar%1").arg(i)), QStringLiteral("&Cancelar"), p.folha);
            fila->addWidget(p.cancelar);
        }
        // Added in loop order, so the stack index equals the page number; PaginaAtual and
        // MostraPagina depend on that.
        Notebook1->addWidget(p.folha);

        // Adds an action button to the page being built. It captures `p` and `acoes` by reference
        // and is therefore valid only inside this turn of the loop.
        const auto acao = [&](const char* nome, const char* rotulo) {
            QPushButton* b = botao(nome, QString::fromUtf8(rotulo), p.folha);
            b->setMinimumHeight(32);
            acoes->addWidget(b, 0, Qt::AlignLeft);
            return b;
        };
        // The controls that belong to one page only. They are kept in members because handlers of
        // other pages switch them on and off, as page 0's update button after a payable title.
        switch (i) {
        case 0: B_AtualizaPedido = acao("B_AtualizaPedido", "&Atualiza Pedido Devolvido"); break;
        case 1: B_Instrucao1 = acao("B_Instrucao1", "&Instrução"); break;
        case 2: B_InstrucaoIntegral = acao("B_InstrucaoIntegral", "&Instrução"); break;
        case 3: B_BaixaTitulo = acao("B_BaixaTitulo", "&Baixa Título"); break;
        case 4: B_GerarPedido = acao("B_GerarPedido", "&Gerar Pedido"); break;
        case 5: B_Instrucao5 = acao("B_Instrucao5", "&Instrução"); break;
        case 6: {
            E_Motivo = new QLineEdit(p.folha);
            E_Motivo->setObjectName(QStringLiteral("E_Motivo"));
            // Digits only, up to nine of them. The validator still lets the field be empty;
            // E_MotivoExit reads that as 0 and asks for a reason.
            E_Motivo->setValidator(new QIntValidator(0, 999999999, E_Motivo));
            E_Motivo->setMaximumWidth(90);
            B_PesquisaMotivo = BotaoPesquisa("B_PesquisaMotivo", p.folha);
            B_CadastroMotivo = BotaoPesquisa("B_CadastroMotivo", p.folha, QStringLiteral("Motivos"));
            B_CadastroMotivo->setHint(QStringLiteral("Cadastro de Motivos de Devolução"));
            L_Motivo = new QLabel(p.folha);
            L_Motivo->setObjectName(QStringLiteral("L_Motivo"));
            L_Motivo->setMinimumWidth(260);
            acoes->addWidget(LinhaControles(p.folha, {E_Motivo, B_PesquisaMotivo, L_Motivo, B_CadastroMotivo}));
            break;
        }
        case 7: B_TituloReceber = acao("B_TituloReceber", "&Título a Receber"); break;
        case 8:
            B_ExportacaoProdutos = acao("B_ExportacaoProdutos", "Exportação dos Produtos Expedidos");
            B_ExportacaoManual = acao("B_ExportacaoManual", "Exportação dos Produtos - Manual");
            break;
        case 9:
            B_Instrucao9 = acao("B_Instrucao9", "&Instrução");
            B_TituloPagar = acao("B_TituloPagar", "&Título Pagar");
            break;
        case 10:
            E_PedidoAbatimento = new QLineEdit(p.folha);
            E_PedidoAbatimento->setObjectName(QStringLiteral("E_PedidoAbatimento"));
            // Filled through the search alone, so the number always comes from the list of
            // SqlPedidosAbatimento; E_PedidoAbatimentoExit nevertheless checks it again against
            // the database.
            E_PedidoAbatimento->setReadOnly(true);
            E_PedidoAbatimento->setMaximumWidth(110);
            B_PesquisaPedido = BotaoPesquisa("B_PesquisaPedido", p.folha);
            acoes->addWidget(LinhaControles(p.folha, {E_PedidoAbatimento, B_PesquisaPedido}));
            break;
        case 11:
            RB_Instrucao = new QRadioButton(QStringLiteral("Instrução"), p.folha);
            RB_Instrucao->setObjectName(QStringLiteral("RB_Instrucao"));
            RB_TituloPagar = new QRadioButton(QStringLiteral("Título a Pagar"), p.folha);
            RB_TituloPagar->setObjectName(QStringLiteral("RB_TituloPagar"));
            // One option is chosen from the start. Avancar tests only RB_Instrucao and takes the
            // payable title in every other case, so the page never stands without an answer.
            RB_Instrucao->setChecked(true);
            acoes->addWidget(RB_Instrucao);
            acoes->addWidget(RB_TituloPagar);
            break;
        }
    }

    using A = TF_DevolucaoMercadoriaAssistente;
    // One pair of handlers serves the whole assistant: each button passes its page number,
    // captured by value because `i` is gone when the click comes.
    for (int i = 0; i < 12; ++i) {
        Pagina& p = paginas[i];
        ui::bindClick(p.avancar, this, [this, i] { Avancar(i); });
        ui::bindClick(p.cancelar, this, [this, i] { Cancelar(i); });
        if (p.voltar) ui::bindClick(p.voltar, this, [this, i] { Voltar(i); });
    }
    ui::bindClick(B_AtualizaPedido, this, &A::B_AtualizaPedidoClick);
    // The instruction buttons of pages 1, 5 and 9 share one handler, which for that reason unlocks
    // the last button of all three pages and does not ask where it was called from.
    for (QPushButton* b : {B_Instrucao1, B_Instrucao5, B_Instrucao9}) ui::bindClick(b, this, &A::B_InstrucaoClick);
    ui::bindClick(B_InstrucaoIntegral, this, &A::B_InstrucaoIntegralClick);
    ui::bindClick(B_BaixaTitulo, this, &A::B_BaixaTituloClick);
    ui::bindClick(B_GerarPedido, this, &A::B_GerarPedidoClick);
    ui::bindClick(B_ExportacaoProdutos, this, &A::B_ExportacaoProdutosClick);
    ui::bindClick(B_ExportacaoManual, this, &A::B_ExportacaoManualClick);
    ui::bindClick(B_TituloReceber, this, &A::B_TituloReceberClick);
    ui::bindClick(B_TituloPagar, this, &A::B_TituloPagarClick);
    ui::bindClick(B_PesquisaMotivo, this, &A::B_PesquisaMotivoClick);
    ui::bindClick(B_CadastroMotivo, this, &A::B_CadastroMotivoClick);
    ui::bindClick(B_PesquisaPedido, this, &A::B_PesquisaPedidoClick);
    ui::bindExit(E_Motivo, this, &A::E_MotivoExit);
    ui::bindExit(E_PedidoAbatimento, this, &A::E_PedidoAbatimentoExit);
    // F3 runs the field's search.
    ui::bindKeyDown(E_Motivo, this, [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) B_PesquisaMotivoClick();
        // Enter checks the code without leaving the field, so the clerk sees the description and
        // the enabled button at once. Leaving the field runs the same check through bindExit.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) E_MotivoExit();
    });
    ui::bindKeyDown(E_PedidoAbatimento, this, [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) B_PesquisaPedidoClick();
    });
}

// Single way to the return window. It is looked up again at each use instead of being kept, and a
// missing window becomes a readable error where a null pointer would crash.
TF_DevolucaoMercadoria& TF_DevolucaoMercadoriaAssistente::devolucao() const {
    if (!F_DevolucaoMercadoria) throw Exception(QStringLiteral("Nenhuma devolução em andamento."));
    return *F_DevolucaoMercadoria;
}
// Kind of return, the number on which Avancar and Voltar choose their way.
int TF_DevolucaoMercadoriaAssistente::tipo() const { return devolucao().TipoDevolucao; }
// The value 1 of ParcialIntegral stands for a return of the whole order.
bool TF_DevolucaoMercadoriaAssistente::integral() const { return devolucao().ParcialIntegral == 1; }

int TF_DevolucaoMercadoriaAssistente::PaginaAtual() const { return Notebook1->currentIndex(); }

// Changes the page and nothing else. The buttons of the new page keep the state they were last
// given, so a caller going forward sets them first, while most steps back rely on the old state
// still being there.
void TF_DevolucaoMercadoriaAssistente::MostraPagina(int pagina) { Notebook1->setCurrentIndex(pagina); }

// Sets the two buttons that steer the way through a page; "&Cancelar" is left as it is. The usual
// pattern is (page, true, false) on arrival and (page, false, true) once the page's action is
// done, so a finished step cannot be walked back over.
void TF_DevolucaoMercadoriaAssistente::Habilita(int pagina, bool voltar, bool avancar) {
    Pagina& p = paginas[pagina];
    if (p.voltar) p.voltar->setEnabled(voltar);
    p.avancar->setEnabled(avancar);
}

// Starts a run: forgets what an earlier run recorded, then opens the first page, which is 5 for
// kind 2 and 6 for the other kinds.
void TF_DevolucaoMercadoriaAssistente::FormShow() {
    TF_DevolucaoMercadoria& d = devolucao();
    // 0 means no rebate order chosen; the update then sends null to the database.
    sequencial_pedido_abatimento = 0;
    atualiza_item = false;
    // Any other value makes Cancelar refuse, so a number left from an earlier run would block the
    // cancel of this one.
    gerou_titulo = 0;
    // What a cancel takes back is only what this show stored.
    d.TitulosLancados.clear();
    // Settlements, exported boxes, labels and consistency rows are what DesfazDevolucao works
    // through. Entries of an earlier, concluded return kept here would be undone by the cancel of
    // the next.
    baixas_.clear();
    caixasExportadas_.clear();
    etiquetas_.clear();
    consistencias_.clear();
    consistenciasCriadas_.clear();
    B_AtualizaPedido->setEnabled(true);
    // Kind 2 has no reason page and no order update: the instruction on page 5 is its only step,
    // so the last button concludes as soon as the instruction window has been opened.
    if (d.TipoDevolucao == 2) {
        paginas[5].avancar->setText(kConcluir);
        Habilita(5, false, false);
        MostraPagina(5);
    } else {
        // The way forward stays closed until E_MotivoExit has found the reason in the database.
        Habilita(6, false, false);
        MostraPagina(6);
    }
    paginas[0].voltar->setEnabled(false);
    d.AssistenteMostrado = 1;
}

// --- reason and rebate order ---

void TF_DevolucaoMercadoriaAssistente::B_PesquisaMotivoClick() {
    // Gives back the code of the chosen line, or null when the clerk leaves the search without
    // choosing.
    const QVariant codigo = PesquisaDevolucao().Open(
        QStringLiteral("SELECT CODIGO_MOTIVO_DEVOLUCAO_VENDA \"Código\", DESCRICAO \"Descrição\"\n"
                       "  FROM ZELTA_VEN.MOTIVO_DEVOLUCAO_VENDA\n ORDER BY CODIGO_MOTIVO_DEVOLUCAO_VENDA"),
        1, 2, 1, pgWordSearch);
    // Nothing chosen: the code already typed, its description and the button stay as they were.
    if (codigo.isNull()) return;
    E_Motivo->setText(QString::number(codigo.toLongLong()));
    // Setting the text from code does not make the field lose the focus, so the check is run by
    // hand to show the description and open the way on.
    E_MotivoExit();
}

// Checks the typed reason and decides whether page 6 may be left. Called on leaving the field, on
// Enter and after the search.
void TF_DevolucaoMercadoriaAssistente::E_MotivoExit() {
    // An empty field or text that is no number converts to 0, which is treated as a missing
    // reason.
    const qlonglong codigo = E_Motivo->text().trimmed().toLongLong();
    // Closed before any test, so that each early return below leaves it closed and the description
    // of an earlier code does not stay beside a new one.
    paginas[6].avancar->setEnabled(false);
    L_Motivo->clear();
    if (codigo == 0) {
        ui::Dialogs::messageDlg(QStringLiteral("É necessário informar o motivo da Devolução! "), ui::mtInformation,
                                ui::mbOK);
        FocaControle(E_Motivo);
        return;
    }
    // The code goes in as a bind. An invalid result means that no reason has this code.
    const QVariant descricao = valor(QStringLiteral("SELECT DESCRICAO FROM ZELTA_VEN.MOTIVO_DEVOLUCAO_VENDA "
                                                    "WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :C"),
                                     {{QStringLiteral("C"), codigo}});
    // A code no reason has would only be refused by the server once the order is updated.
    if (!descricao.isValid()) {
        ui::Dialogs::messageDlg(QStringLiteral("Motivo de devolução não cadastrado!"), ui::mtInformation, ui::mbOK);
        FocaControle(E_Motivo);
        return;
    }
    L_Motivo->setText(descricao.toString());
    paginas[6].avancar->setEnabled(true);
}

void TF_DevolucaoMercadoriaAssistente::B_CadastroMotivoClick() { TF_MotivoDevolucao::MostraCadastro(); }

// Builds the list of orders that can take the rebate: same customer and same representative as the
// returned order, another order than it, and with a receivable title still open. It ends in the
// WHERE clause without an ORDER BY, because the search appends a sort and the check in
// E_PedidoAbatimentoExit appends one more condition.
QString TF_DevolucaoMercadoriaAssistente::SqlPedidosAbatimento() const {
    const TF_DevolucaoMercadoria& d = devolucao();
    // Only numbers of the return are written into the statement.
    const QVariant agente = valor(QStringLiteral("SELECT CODIGO_REPRESENTANTE FROM ZELTA_VEN.PEDIDO "
                                                 "WHERE SEQUENCIAL_PEDIDO = :P"),
                                  {{QStringLiteral("P"), d.SequencialPedido}});
    // The multi-argument arg() replaces all places in one pass, so text put in for one marker is
    // not searched for the next. A returned order without a representative gives 0 here.
    return QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO \"Pedido\", P.CODIGO_EMPRESA \"Empresa\", "
                          "P.SEQUENCIAL_ROMANEIO \"Romaneio\", P.DATA_EMISSAO \"Emissão\"\n"
                          "  FROM ZELTA_VEN.PEDIDO P\n"
                          " WHERE P.CODIGO_CLIENTE = %1\n"
                          "   AND P.CODIGO_REPRESENTANTE = %2\n"
                          "   AND P.SEQUENCIAL_PEDIDO <> %3\n"
                          "   AND %4")
        .arg(QString::number(d.CodigoCliente), QString::number(agente.toLongLong()),
             QString::number(qlonglong(d.SequencialPedido)), QString::fromLatin1(kTituloAberto));
}

void TF_DevolucaoMercadoriaAssistente::B_PesquisaPedidoClick() {
    const QVariant escolhido =
        PesquisaDevolucao().Open(SqlPedidosAbatimento() + QStringLiteral("\n ORDER BY P.SEQUENCIAL_PEDIDO"), 1, 1, 1,
                                pgWordSearch);
    // Leaving the search keeps the order chosen before.
    if (escolhido.isNull()) return;
    E_PedidoAbatimento->setText(QString::number(escolhido.toLongLong()));
    // The field is read-only and its text is set from code, so the check has to be called here to
    // record the order and open page 10.
    E_PedidoAbatimentoExit();
}

// Turns the number in the field into the rebate order of the return. The order is taken only if it
// still passes the conditions of the search, since its title may have been settled after the list
// was shown.
void TF_DevolucaoMercadoriaAssistente::E_PedidoAbatimentoExit() {
    const qlonglong escolhido = E_PedidoAbatimento->text().trimmed().toLongLong();
    // With no number there is nothing to check; the order recorded before and the state of the
    // button are left alone.
    if (escolhido <= 0) return;
    // Q_ValidaPedido: the typed order passes the search's own test.
    const bool valido = valor(QStringLiteral("SELECT COUNT(*) FROM (%1\n   AND P.SEQUENCIAL_PEDIDO = :PEDIDO)")
                                  .arg(SqlPedidosAbatimento()),
                              {{QStringLiteral("PEDIDO"), escolhido}})
                            .toInt() > 0;
    // A refused order is stored as 0, which also wipes one accepted earlier; the number can then
    // not reach the update by mistake.
    sequencial_pedido_abatimento = valido ? double(escolhido) : 0;
    paginas[10].avancar->setEnabled(valido);
}

// --- the update of the returned order ---

QVariant TF_DevolucaoMercadoriaAssistente::PrimeiroAgrupado(const char* coluna) const {
    // Q_PedidoAgrupado: the billed distribution orders that carry the returned order, with titles.
    return valor(QStringLiteral("SELECT %1 FROM (SELECT N.SEQUENCIAL_NOTA_SAIDA, N.SEQUENCIAL_PEDIDO\n"
                                "  FROM ZELTA_MAT.NOTA_SAIDA N\n"
                                " WHERE N.SEQUENCIAL_PEDIDO IN (SELECT D.SEQUENCIAL_PEDIDO\n"
                                "          FROM ZELTA_VEN.DISTRIBUICAO_PEDIDO D, ZELTA_VEN.ITEM_DISTRIBUICAO_PEDIDO ID,\n"
                                "               ZELTA_VEN.ITEM_PEDIDO I\n"
                                "         WHERE ID.ID_DISTRIBUICAO_PEDIDO = D.ID_DISTRIBUICAO_PEDIDO\n"
                                "           AND I.SEQUENCIAL_ITEM_PEDIDO = ID.SEQUENCIAL_ITEM_PEDIDO\n"
                                "           AND I.SEQUENCIAL_PEDIDO = :PEDIDO)\n"
                                "   AND EXISTS (SELECT 1 FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                                "                WHERE R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)\n"
                                " ORDER BY N.SEQUENCIAL_NOTA_SAIDA) WHERE ROWNUM = 1")
                     .arg(QLatin1String(coluna)),
                 {{QStringLiteral("PEDIDO"), devolucao().SequencialPedido}});
}

// Writes the return to the database. Inside one transaction it reads the items, creates the return
// record, updates each returned item and reads the items again; the difference is what a cancel
// will take off. Members and buttons change only after the commit, so a failure leaves the
// assistant ready for another try.
void TF_DevolucaoMercadoriaAssistente::B_AtualizaPedidoClick() {
    TF_DevolucaoMercadoria& d = devolucao();
    if (ui::Dialogs::messageDlg(QStringLiteral("Confirma atualização do pedido? "), ui::mtConfirmation,
                                ui::mbYes | ui::mbNo) != ui::mrYes)
        return;
    // Fixed before the transaction, because the return record and all its items must carry the
    // same letter.
    tipo_devolucao = TipoDevolucaoDoTipo(d.TipoDevolucao, d.Classificacao);
    // For a grouped order the invoice is the one of the distribution order that carried it.
    // Without such an invoice the one of the return window stays.
    QVariant nota = d.SequencialNotaSaida;
    if (d.Agrupado) {
        const QVariant agrupada = PrimeiroAgrupado("SEQUENCIAL_NOTA_SAIDA");
        if (agrupada.isValid() && !agrupada.isNull()) nota = agrupada;
    }
    // The member uses 0 for "no order", but the database must get null: 0 would be taken as the
    // number of an order.
    const QVariant abatimento = sequencial_pedido_abatimento == 0 ? QVariant() : QVariant(sequencial_pedido_abatimento);

    // The return record and every item update are one unit: a failing item
    // leaves no return behind, and the clerk is told.
    db::Database& base = Q_Pedido().database();
    // Declared outside the try block so that the number read inside it can be handed to the return
    // window after the commit.
    double id = 0;
    // The order of the columns counts: they are read by position below, 0 being the item, 1 the
    // returned quantity and 5 the return it belongs to. The sort by item lets the two readings be
    // compared line by line.
    const QString sqlItens = QStringLiteral(
        "SELECT SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_DEVOLVIDA, DESCONTO, CODIGO_MOTIVO_DEVOLUCAO_VENDA, TIPO_DEVOLUCAO, "
        "ID_DEVOLUCAO_PEDIDO FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P ORDER BY SEQUENCIAL_ITEM_PEDIDO");
    const auto leItens = [&] {
        QList<QVariantList> linhas;
        db::Query q(DataBaseName());
        q.open(sqlItens, {{QStringLiteral("P"), d.SequencialPedido}});
        for (q.first(); !q.eof(); q.next()) {
            QVariantList l;
            for (int c = 0; c < 6; ++c) l << q.fields().at(c)->value();
            linhas << l;
        }
        return linhas;
    };
    // A local list on purpose: it becomes itensAtualizados_ only after the commit, so the cancel
    // never sees items of an update that was rolled back.
    QList<ItemAtualizado> atualizados;
    try {
        db::Transaction transacao(base);
        // Has to come before the first write; read later, it would already hold the new values and
        // the undo would restore nothing.
        const QList<QVariantList> antes = leItens();
        db::Query inclui(DataBaseName(), QStringLiteral("SP_INCLUI_DEVOLUCAO"));
        inclui.sql().setText(QStringLiteral(
            "BEGIN ZELTA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO(:P_SEQUENCIAL_PEDIDO, :P_SEQUENCIAL_NOTA_SAIDA, "
            ":P_CODIGO_MOTIVO_DEVOLUCAO, :P_TIPO_DEVOLUCAO, :P_SEQUENCIAL_PEDIDO_ABATIMENTO, :P_ID_DEVOLUCAO_PEDIDO); "
            "END;"));
        inclui.paramByName(QStringLiteral("P_SEQUENCIAL_PEDIDO")).setAsFloat(d.SequencialPedido);
        inclui.paramByName(QStringLiteral("P_SEQUENCIAL_NOTA_SAIDA")).setValue(nota);
        inclui.paramByName(QStringLiteral("P_CODIGO_MOTIVO_DEVOLUCAO")).setAsFloat(E_Motivo->text().toDouble());
        inclui.paramByName(QStringLiteral("P_TIPO_DEVOLUCAO")).setAsString(tipo_devolucao);
        db::Parameter& pa = inclui.paramByName(QStringLiteral("P_SEQUENCIAL_PEDIDO_ABATIMENTO"));
        // The value can be null, and a null carries no type of its own, so the type of the
        // parameter is stated before the value is set.
        pa.setDataType(db::FieldType::Float);
        pa.setValue(abatimento);
        db::Parameter& saida = inclui.paramByName(QStringLiteral("P_ID_DEVOLUCAO_PEDIDO"));
        saida.setDataType(db::FieldType::Float);
        // The procedure returns the number of the new return through this parameter; it is
        // readable only after execSql.
        saida.setDirection(db::ParamDirection::Out);
        inclui.execSql();
        id = inclui.paramByName(QStringLiteral("P_ID_DEVOLUCAO_PEDIDO")).value().toDouble();

        // Without an item list only the return record is created; the comparison below then finds
        // just those items that the procedure itself tied to the new return.
        if (db::DataSet* itens = d.Itens) {
            db::Query item(DataBaseName(), QStringLiteral("Q_AtualizaItem"));
            item.sql().setText(QStringLiteral(
                "/*PRG #5123*/ begin zelta_ven.pkg_devolucao_pedido.atualiza_pedido(:id_devolucao_pedido, "
                ":sequencial_pedido, :codigo_motivo_devolucao, :sequencial_produto, :tipo_devolucao, :desconto, "
                ":quantidade_devolvida, :sequencial_pedido_abatimento); end;"));
            // The statement is prepared once and run for each item, with all eight parameters set
            // again at each turn so that no value of the item before is carried over. An error at
            // any item leaves the loop and the transaction together.
            for (itens->first(); !itens->eof(); itens->next()) {
                item.paramByName(QStringLiteral("id_devolucao_pedido")).setAsFloat(id);
                item.paramByName(QStringLiteral("sequencial_pedido")).setAsFloat(d.SequencialPedido);
                item.paramByName(QStringLiteral("codigo_motivo_devolucao")).setAsFloat(E_Motivo->text().toDouble());
                item.paramByName(QStringLiteral("sequencial_produto"))
                    .setValue(itens->fieldByName("SEQUENCIAL_PRODUTO").value());
                item.paramByName(QStringLiteral("tipo_devolucao")).setAsString(tipo_devolucao);
                item.paramByName(QStringLiteral("desconto")).setValue(itens->fieldByName("DESCONTO").value());
                item.paramByName(QStringLiteral("quantidade_devolvida"))
                    .setValue(itens->fieldByName("QUANTIDADE").value());
                db::Parameter& ab = item.paramByName(QStringLiteral("sequencial_pedido_abatimento"));
                ab.setDataType(db::FieldType::Float);
                ab.setValue(abatimento);
                item.execSql();
            }
        }
        // What the update changed, so that a cancel takes back exactly that.
        const QList<QVariantList> depois = leItens();
        // Both lists are sorted by item, so equal positions mean the same item; the double limit
        // keeps the index inside the shorter list.
        for (qsizetype i = 0; i < depois.size() && i < antes.size(); ++i) {
            // Items that do not carry the number of this return were not touched by it and must
            // not be touched by its cancel.
            if (depois[i].value(5).toDouble() != id) continue;
            // The amount added now, not the total. With 2 returned before and 5 after, 3 is kept;
            // with null before and 3 after, also 3, since null counts as 0. Only this part comes
            // off in a cancel, so earlier returns of the item survive.
            const core::Decimal acrescimo =
                db::values::toDecimal(depois[i].value(1)) -
                (antes[i].value(1).isNull() ? core::Decimal() : db::values::toDecimal(antes[i].value(1)));
            // The old values are kept as they were read. A null quantity stays null here, because
            // the undo has to tell "never returned" from a returned quantity of 0.
            atualizados << ItemAtualizado{antes[i].value(0), acrescimo.toVariant(), antes[i].value(1),
                                          antes[i].value(2), antes[i].value(3),     antes[i].value(4),
                                          antes[i].value(5)};
        }
        transacao.commit();
    } catch (const std::exception& e) {
        // The failed update leaves page 0 as on arrival: the clerk can go back, change reason or
        // order and press the button again, but cannot go on.
        atualiza_item = false;
        d.IdDevolucaoPedido = 0;
        Habilita(0, true, false);
        B_AtualizaPedido->setEnabled(true);
        ui::Dialogs::messageDlg(QStringLiteral("Não foi possível atualizar o pedido devolvido; nada foi gravado.\n") +
                                    TraduzMensagemErro(QString::fromUtf8(e.what())),
                                ui::mtError, ui::mbOK);
        return;
    }
    // Published only now that the data is stored. The payable title is linked to this number, and
    // the cancel uses it to find the instructions, the re-billing orders and the return record.
    d.IdDevolucaoPedido = id;
    itensAtualizados_ = atualizados;
    ui::Dialogs::messageDlg(QStringLiteral("Processamento Concluído!"), ui::mtInformation, ui::mbOK);
    atualiza_item = true;
    // From here the way back is closed, because the reason and the rebate order are already
    // written; only going on or a cancel with its undo remains.
    Habilita(0, false, true);
    // A second click would create a second return and add the quantities once more.
    B_AtualizaPedido->setEnabled(!atualiza_item);
}

// --- the windows the pages open ---

void TF_DevolucaoMercadoriaAssistente::B_InstrucaoClick() {
    const TF_DevolucaoMercadoria& d = devolucao();
    // Page 9 offers an instruction or a payable title. Taking the instruction closes the other;
    // Avancar opens it again when it enters page 9.
    B_TituloPagar->setEnabled(false);
    // Order whose titles the instruction is for. Normally the returned order itself; for letter
    // "O" the rebate order, and for a grouped order the distribution order that was billed in its
    // place.
    double titulos = d.SequencialPedido;
    if (TipoDevolucaoDoTipo(d.TipoDevolucao, d.Classificacao) == QLatin1String("O")) {
        titulos = sequencial_pedido_abatimento;
    } else if (d.Agrupado) {
        // When no billed distribution order with titles is found, the returned order stays as the
        // choice.
        const QVariant distribuicao = PrimeiroAgrupado("SEQUENCIAL_PEDIDO");
        if (distribuicao.isValid() && !distribuicao.isNull()) titulos = distribuicao.toDouble();
    }
    // The pages go on as after a normal end also when the window failed.
    const auto depois = qScopeGuard([this] {
        Habilita(9, false, true);
        Habilita(1, false, true);
        paginas[5].avancar->setEnabled(true);
    });
    // The qualified name picks the free function of the namespace; unqualified, the member of the
    // same name would be found first.
    zelta::B_InstrucaoClick(this, titulos);
}

void TF_DevolucaoMercadoriaAssistente::B_InstrucaoIntegralClick() {
    // Page 2 can be left only forwards once the window has been opened, also when opening it ended
    // in an error.
    const auto depois = qScopeGuard([this] { Habilita(2, false, true); });
    SpeedButton6Click(this, devolucao().SequencialPedido);
}

void TF_DevolucaoMercadoriaAssistente::B_BaixaTituloClick() {
    TF_DevolucaoMercadoria& d = devolucao();
    // Whole-order settlement is announced only for kinds 0 and 1; for the other kinds the flag is
    // cleared even if the order came back entirely. It is set before the window opens so that the
    // window can read it.
    d.DevolucaoIntegral = (d.TipoDevolucao == 0 || d.TipoDevolucao == 1) && d.ParcialIntegral == 1;
    // The window marks what it settles with this run; another clerk's
    // settlement of the same customer meanwhile carries no such mark.
    const QString execucao = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Collected when the window has closed, whatever way it ended, so settlements already stored
    // before an error are still known to the cancel. Each pair of kind and key is kept once: a
    // second entry would make DesfazBaixa run twice for the same settlement.
    const auto depois = qScopeGuard([this, execucao] {
        Habilita(3, false, true);
        for (const TF_Recebimento_Titulo::Baixa& b : TF_Recebimento_Titulo::BaixasDaExecucao(execucao))
            if (!baixas_.contains({int(b.tipo), b.chave})) baixas_.append({int(b.tipo), b.chave});
    });
    zelta::B_BaixaTituloClick(this, execucao);
}

void TF_DevolucaoMercadoriaAssistente::B_GerarPedidoClick() {
    // The returned order has to be open in Q_Pedido before NovoRegistro gets that query at the
    // end.
    Pedido().Abre(devolucao().SequencialPedido);
    // Key 0 holds the orders that the manual export lists as made for re-billing. Emptied before
    // the entry, it cannot offer orders of an earlier return.
    LimpaClausulaIn(0);
    // Guards run in reverse order of their declaration: the entry window is released first, then
    // page 4 is opened for going on.
    const auto depois = qScopeGuard([this] { Habilita(4, false, true); });
    auto* entrada = new TF_DevolucaoDigitacaoPedido(*this, this);
    const auto libera = qScopeGuard([this, entrada] {
        // The helper's pointer is cleared before the window is freed, so nothing can reach the
        // window through it afterwards.
        Pedido().digitacao = nullptr;
        entrada->free();
    });
    entrada->NovoRegistro(Q_Pedido());
}

namespace {

// The boxes under the items of `pedido`: box, item, number.
QList<QVariantList> caixasDoPedido(double pedido) {
    QList<QVariantList> caixas;
    db::Query q(DataBaseName());
    // A box hangs on an item, not on the order, so the order is reached through ITEM_PEDIDO.
    // Callers read the three columns by position.
    q.open(QStringLiteral("SELECT L.ID_ITEM_PEDIDO_LOTE, L.SEQUENCIAL_ITEM_PEDIDO, L.NUMERO_CAIXA"
                          "  FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L, ZELTA_VEN.ITEM_PEDIDO I"
                          " WHERE I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = :P"
                          " ORDER BY L.ID_ITEM_PEDIDO_LOTE"),
           {{QStringLiteral("P"), pedido}});
    for (q.first(); !q.eof(); q.next())
        caixas << QVariantList{q.field(0).value(), q.field(1).value(), q.field(2).value()};
    return caixas;
}

// The reception-consistency rows of `pedido`, whole.
QList<QVariantList> consistenciasDoPedido(double pedido) {
    QList<QVariantList> linhas;
    db::Query q(DataBaseName());
    // The five columns come in the order in which a LinhaConsistencia is filled. The export
    // handler compares whole rows, so a row whose content changed counts as a different one.
    q.open(QStringLiteral("SELECT ID_CONSISTENCIA_ITEM_RECEPCAO, SEQUENCIAL_PEDIDO, NUMERO_CAIXA, CODIGO_EMPRESA_ORIGEM,"
                          "       ID_ITEM_RECEPCAO_PRODUTO FROM ZELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO"
                          " WHERE SEQUENCIAL_PEDIDO = :P ORDER BY 1"),
           {{QStringLiteral("P"), pedido}});
    for (q.first(); !q.eof(); q.next())
        linhas << QVariantList{q.field(0).value(), q.field(1).value(), q.field(2).value(), q.field(3).value(),
                               q.field(4).value()};
    return linhas;
}

// The undo's writes over rows this return changed, each stating what the
// return left there and counted: one another clerk changed meanwhile stops
// the undo, and nothing of it is kept.

// A returned item back to its quantity, discount, reason and letter before
// the return, while the item is still this return's.
void devolveItemAtualizado(db::Query::Binds binds) {
    db::Query q(DataBaseName());
    // The added amount is subtracted from the current quantity, so another change made to it
    // meanwhile is kept. Before 2, added 3, now 5: back to 2. Before null, added 3, now 3: the
    // rest is 0 and null is written, as it was. The WHERE clause finds the item only while it
    // still carries this return's number.
    q.sql().setText(QStringLiteral(
        "UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_DEVOLVIDA = CASE WHEN :ANTES IS NULL AND "
        "NVL(QUANTIDADE_DEVOLVIDA, 0) - :ACRESCIMO = 0 THEN NULL ELSE NVL(QUANTIDADE_DEVOLVIDA, 0) - "
        ":ACRESCIMO END, DESCONTO = :DESCONTO, CODIGO_MOTIVO_DEVOLUCAO_VENDA = :MOTIVO, "
        "TIPO_DEVOLUCAO = :TIPO, ID_DEVOLUCAO_PEDIDO = :DEVOLUCAO_ANTES "
        "WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM AND ID_DEVOLUCAO_PEDIDO = :DEVOLUCAO"));
    for (const auto& [nome, v] : binds) q.paramByName(nome).setValue(v);
    q.execSql();
    // Exactly one item is expected. None means that the item was deleted or taken over by another
    // return, and the undo has to stop.
    db::requireWrittenAll(q.rowsAffected(), 1);
}

// The collection instructions made for the return, none of them sent to the
// bank meanwhile (an instruction in a remittance is the bank's now).
void excluiInstrucoesDevolucao(double devolucao) {
    const db::Query::Binds chave{{QStringLiteral("DEVOLUCAO"), devolucao}};
    db::Query instrucoes(DataBaseName());
    instrucoes.open(QStringLiteral("SELECT ID_INSTRUCAO_TITULO FROM ZELTA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO "
                                   " WHERE ID_DEVOLUCAO_PEDIDO = :DEVOLUCAO ORDER BY 1"),
                    chave);
    // The numbers are gathered first and deleted afterwards, so no cursor is being read over the
    // table that the loop changes.
    QList<QVariant> ids;
    for (instrucoes.first(); !instrucoes.eof(); instrucoes.next()) ids << instrucoes.field(0).value();
    for (const QVariant& instrucao : std::as_const(ids)) {
        const db::Query::Binds binds{{QStringLiteral("DEVOLUCAO"), devolucao}, {QStringLiteral("I"), instrucao}};
        db::Query q(DataBaseName());
        // The link goes before the instruction it points to; in the other order a row would for a
        // moment refer to a deleted instruction.
        q.sql().setText(QStringLiteral("DELETE FROM ZELTA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE ID_DEVOLUCAO_PEDIDO = :DEVOLUCAO "
                                       "   AND ID_INSTRUCAO_TITULO = :I"));
        for (const auto& [nome, v] : binds) q.paramByName(nome).setValue(v);
        q.execSql();
        db::requireWrittenAll(q.rowsAffected(), 1);
        db::Query apaga(DataBaseName());
        // The remittance test is part of the delete itself, so an instruction that entered a
        // remittance after the list was read is not removed either.
        apaga.sql().setText(QStringLiteral("DELETE FROM ZELTA_FIN.INSTRUCAO_TITULO WHERE ID_INSTRUCAO_TITULO = :I "
                                           "   AND SEQUENCIAL_REMESSA IS NULL"));
        apaga.paramByName(QStringLiteral("I")).setValue(instrucao);
        apaga.execSql();
        db::requireWritten(apaga, QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.INSTRUCAO_TITULO WHERE ID_INSTRUCAO_TITULO = :I"),
                           {{QStringLiteral("I"), instrucao}});
    }
}

// The return's own row, last of the undo.
void excluiRegistroDevolucao(double devolucao) {
    // Called only for a return that has a number. The items, instructions and re-billing orders
    // that refer to the row must already be released, which is why DesfazDevolucao calls this at
    // its end.
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral("DELETE FROM ZELTA_VEN.DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = :DEVOLUCAO"));
    q.paramByName(QStringLiteral("DEVOLUCAO")).setValue(devolucao);
    q.execSql();
    db::requireWritten(q, QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = :D"),
                       {{QStringLiteral("D"), devolucao}});
}

// Numbers of the label-control rows for boxes that went from one order to the other. Read before
// and after the export, the difference is what the export created.
QList<qint64> etiquetasEntre(double origem, double destino) {
    QList<qint64> ids;
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT ID_CONTROLE_ETIQUETA FROM ZELTA_VEN.CONTROLE_ETIQUETA"
                          " WHERE SEQUENCIAL_PEDIDO_ORIGEM = :O AND SEQUENCIAL_PEDIDO_DESTINO = :D"),
           {{QStringLiteral("O"), origem}, {QStringLiteral("D"), destino}});
    for (q.first(); !q.eof(); q.next()) ids << q.field(0).asInteger();
    return ids;
}

} // namespace

// Runs the export of the shipped boxes and finds out what it did by comparing the database before
// and after. The export window reports nothing itself; the differences go into the lists that
// DesfazDevolucao works through.
void TF_DevolucaoMercadoriaAssistente::B_ExportacaoProdutosClick() {
    const TF_DevolucaoMercadoria& d = devolucao();
    auto* f = new TF_ExportacaoProdutosExpedidos(this);
    // Declared before the recording guard and therefore run after it: the results are recorded
    // first and the window is freed last.
    const auto libera = qScopeGuard([f] { f->free(); });
    // What the window moved to the new order, for a cancel to move it back.
    const double origem = d.SequencialPedido, destino = pedido();
    // These readings must come before the window can move anything; whatever is already under the
    // new order now is not this export's doing.
    const QList<QVariantList> antes = caixasDoPedido(origem);
    const QList<qint64> etiquetasAntes = etiquetasEntre(origem, destino);
    // The export deletes the returned order's reception consistency of each box it
    // moves and records the box under the re-billing order.
    const QList<QVariantList> consistenciasAntes = consistenciasDoPedido(origem),
                              consistenciasDestinoAntes = consistenciasDoPedido(destino);
    // The guard records on each way out: after the window closes, after the automatic export,
    // after a refusal and after an error. The earlier readings are captured by value and the two
    // order numbers with them.
    const auto registra = qScopeGuard([this, antes, etiquetasAntes, consistenciasAntes, consistenciasDestinoAntes, origem,
                                       destino] {
        // Rows of the returned order that are missing now were deleted by the export. They are
        // kept whole, with their own number, because the cancel inserts them again unchanged.
        const QList<QVariantList> consistenciasDepois = consistenciasDoPedido(origem);
        for (const QVariantList& l : consistenciasAntes)
            if (!consistenciasDepois.contains(l))
                consistencias_.append({l.value(0), l.value(1), l.value(2), l.value(3), l.value(4)});
        // Rows that are new under the re-billing order were created by the export. The page can be
        // used several times, so a row recorded by an earlier click is not added again.
        for (const QVariantList& l : consistenciasDoPedido(destino))
            if (!consistenciasDestinoAntes.contains(l) &&
                std::none_of(consistenciasCriadas_.begin(), consistenciasCriadas_.end(),
                             [&l](const LinhaConsistencia& c) { return c.id == l.value(0); }))
                consistenciasCriadas_.append({l.value(0), l.value(1), l.value(2), l.value(3), l.value(4)});
        // Only a box that was under the returned order before the export is this export's; a box
        // that came from elsewhere is passed over here and reported later by
        // CaixasQueOCancelamentoNaoDevolve.
        for (const QVariantList& c : caixasDoPedido(destino)) {
            const auto veio = std::find_if(antes.begin(), antes.end(),
                                           [&c](const QVariantList& a) { return a.value(0) == c.value(0); });
            if (veio == antes.end()) continue;
            const qint64 id = c.value(0).toLongLong();
            // A box that was moved back and exported again is already listed. Its first origin
            // stays and only the item it lies under now is renewed, because the undo finds the box
            // by that item.
            const auto ja = std::find_if(caixasExportadas_.begin(), caixasExportadas_.end(),
                                         [id](const CaixaExportada& e) { return e.id == id; });
            if (ja != caixasExportadas_.end())
                ja->itemDepois = c.value(1);
            else
                caixasExportadas_.append({id, veio->value(1), c.value(1), c.value(2).toString()});
        }
        // Only labels written by this opening and not yet listed are added, so earlier ones
        // between the same two orders are left out.
        for (qint64 e : etiquetasEntre(origem, destino))
            if (!etiquetasAntes.contains(e) && !etiquetas_.contains(e)) etiquetas_ << e;
    });
    f->executandoDevolucao = true;
    // The order number is a double, and QString::number on a double gives six significant digits:
    // 12345678 would become "1.23457e+07". Converted to an integer first, it is written in full.
    f->nedtPedOrigem->setText(QString::number(qlonglong(d.SequencialPedido)));
    f->nedtPedDestino->setText(QString::number(qlonglong(pedido())));
    // When a whole order is re-billed, all its boxes can go in one step, so the clerk only
    // confirms. Answering no exports nothing and does not open the window; page 8 still lets the
    // clerk go on.
    if (d.TipoDevolucao == 1 && integral()) {
        if (ui::Dialogs::messageDlg(QStringLiteral("Deseja exportar todas as caixas do pedido origem (%1) para o "
                                                   "pedido destino (%2) gerado?")
                                        .arg(qlonglong(d.SequencialPedido))
                                        .arg(qlonglong(pedido())),
                                    ui::mtConfirmation, ui::mbYes | ui::mbNo) != ui::mrYes)
            return;
        // Filling the fields from code does not fire their exit events, so both are called by
        // hand, the source order first, before the export button is used.
        f->nedtPedOrigemExit();
        f->nedtPedDestinoExit();
        // The window gets its show handling and is hidden again at once; the export then runs from
        // its own button without the clerk working in it.
        f->show();
        f->hide();
        f->btnOrigemDestinoTodos->click();
        return;
    }
    f->showModal();
}

void TF_DevolucaoMercadoriaAssistente::B_ExportacaoManualClick() {
    // The manual window saves each row as it is posted, so there is no result to read after it
    // closes. The guard frees it also when it ends with an error.
    auto* f = new TF_DevolucaoExportacaoProdutosManual(this);
    const auto libera = qScopeGuard([f] { f->free(); });
    f->showModal();
}

// Uses the receivables list without showing it: the list is loaded as a normal opening would do,
// and then its own "new" action is called, so the title is entered through the usual window and
// rules.
void TF_DevolucaoMercadoriaAssistente::B_TituloReceberClick() {
    TF_DevolucaoMercadoria& d = devolucao();
    auto* lista = new TF_Titulo_Receber_Novo(this);
    // The flag is cleared on each way out. Left set, a receivable title entered later for another
    // purpose would be taken as part of this return.
    const auto libera = qScopeGuard([lista, &d] {
        d.TituloDevolucao = false;
        lista->free();
    });
    // Reopened before the title query, whose EMPRESA parameter is read from its current row.
    lista->Q_Empresa.close();
    lista->Q_Empresa.open();
    db::Query& q = lista->Q_Titulo_Receber;
    q.close();
    q.paramByName(QStringLiteral("EMPRESA")).setValue(lista->Q_Empresa.fieldByName("CODIGO_EMPRESA").value());
    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(0);
    // Open, settled and overdue titles are all admitted; the three parameters have to hold a value
    // before the query is opened.
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q.paramByName(QString::fromLatin1(p)).setAsString(QStringLiteral("S"));
    q.open();
    // Set directly before the entry, when the loading of the list is over, so that only the new
    // title is treated as the return's.
    d.TituloDevolucao = true;
    lista->B_NovoClick(lista->B_Novo);
    // Opened when the entry window has closed normally; an exception passes over this line and
    // leaves page 7 closed.
    paginas[7].avancar->setEnabled(true);
}

// Enters the payable title for the returned value and links it to the return. True means that a
// title exists in the database and has its link; false means that the clerk gave up. A number left
// in gerou_titulo makes Cancelar refuse from then on.
bool TF_DevolucaoMercadoriaAssistente::LancaTituloPagar() {
    const TF_DevolucaoMercadoria& d = devolucao();
    auto* lista = new TF_Titulo_Pagar(this);
    // The global pointer is replaced while this list is in use and put back afterwards. QPointer
    // turns null by itself if the earlier window is destroyed in the meantime, so no dead pointer
    // is restored.
    const QPointer<TF_Titulo_Pagar> anterior = F_Titulo_Pagar;
    F_Titulo_Pagar = lista;
    // The pointer is put back before the list is freed, so the global never names a deleted
    // window.
    const auto libera = qScopeGuard([lista, anterior] {
        F_Titulo_Pagar = anterior;
        lista->free();
    });
    lista->Q_Empresa.close();
    lista->Q_Empresa.open();
    db::Query& q = lista->Q_TituloPagar;
    q.close();
    q.paramByName(QStringLiteral("EMPRESA")).setValue(lista->Q_Empresa.fieldByName("CODIGO_EMPRESA").value());
    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(0);
    q.paramByName(QStringLiteral("USUARIO")).setAsString(UsuarioAtual());
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q.paramByName(QString::fromLatin1(p)).setAsString(QStringLiteral("S"));
    q.open();
    // Hands the company, the party and the amount over to the payables window. They must be set
    // before insert() and showModal(), which come after. Despite its name, v_ClienteDevolucao
    // receives the supplier code of the return.
    lista->utiliza_devolucao = 1;
    lista->v_EmpresaDevolucao = d.CodigoEmpresa;
    lista->v_ClienteDevolucao = d.CodigoFornecedor;
    lista->v_ValorDevolucao = d.ValorDevolucao;
    TF_Titulo_Pagar_Detalhe& detalhe = *lista->F_Titulo_Pagar_Detalhe;
    detalhe.AtivaOuDesativa = true;
    detalhe.b_parcela->setEnabled(false);
    // The new row is opened first, so that the detail window shows and edits it instead of an
    // existing title.
    q.insert();
    detalhe.showModal();

    // Starts from 0 so that a number of an earlier try is not taken for the result of this one.
    gerou_titulo = 0;
    // Only a query back in browse state has finished its edit. One still inserting holds a row
    // that is not stored, and an empty one has no title at all.
    if (q.active() && !q.isEmpty() && q.state() == db::State::Browse)
        gerou_titulo = q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat();
    // The row in the query is no proof that the title was saved, so the database is asked. Without
    // a stored title the number returns to 0 and no link is written.
    if (gerou_titulo != 0 &&
        !valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
               {{QStringLiteral("T"), gerou_titulo}})
             .toInt())
        gerou_titulo = 0;
    if (gerou_titulo == 0) return false;
    // Written after the title is known to exist, because the link row needs both numbers: that of
    // the return, set by the order update on page 0, and that of the title.
    db::Query liga(DataBaseName());
    liga.sql().setText(QStringLiteral(
        "INSERT INTO ZELTA_VEN.devolucao_pedido_pagar (id_devolucao_pedido_pagar, id_devolucao_pedido, "
        "sequencial_titulo_pagar) VALUES (ZELTA_VEN.sq_devolucao_pedido_pagar.NEXTVAL, :DEVOLUCAO, :TITULO)"));
    liga.paramByName(QStringLiteral("DEVOLUCAO")).setAsFloat(d.IdDevolucaoPedido);
    liga.paramByName(QStringLiteral("TITULO")).setAsFloat(gerou_titulo);
    liga.execSql();
    return true;
}

void TF_DevolucaoMercadoriaAssistente::B_TituloPagarClick() {
    // With a title the return cannot be taken back from here: only "&Concluir" is left.
    const bool lancou = LancaTituloPagar();
    // Going on is allowed in both cases, as the title is not compulsory on this page. The way back
    // is closed only when a title was entered.
    Habilita(9, !lancou, true);
    // The buttons of page 0 are set from here as well. With a title they are closed; without one
    // the update button is open only if the order was not updated yet.
    B_AtualizaPedido->setEnabled(!lancou && !atualiza_item);
    paginas[0].cancelar->setEnabled(!lancou);
}

// --- the way through the pages ---

void TF_DevolucaoMercadoriaAssistente::Conclui() {
    // Set before the window closes, so the return window finds the result ready when control comes
    // back to it.
    devolucao().Concluido = true;
    // Opened modally, the window ends through its result, which the caller waits for; otherwise
    // there is no one waiting and it is simply closed.
    if (inModalShow())
        setModalResult(ui::mrOk);
    else
        close();
}

// Picks the next page from the current page and the kind of return, and prepares its buttons
// before showing it. Kind 0 goes 6, 0, 1; kind 1 goes 6, 0, 4, 8, 11 and perhaps 1; kind 4 goes 6,
// 0, 1, 7; kind 6 goes 6, 0, 9; kind 8 goes 6, 10, 0, 5. Kind 2 starts and ends on page 5.
void TF_DevolucaoMercadoriaAssistente::Avancar(int pagina) {
    const int k = tipo();
    // On pages that can be the last one for some kinds and a middle one for others, this button's
    // caption tells which role it has now.
    QPushButton* ultimo = paginas[pagina].avancar;
    switch (pagina) {
    case 6:
        if (k == 0 || k == 1 || k == 3 || k == 4 || k == 6 || k == 7) {
            // Page 0 opens with its last button closed; only a successful order update enables it.
            Habilita(0, true, false);
            MostraPagina(0);
        } else if (k == 8) {
            // Kind 8 needs the rebate order before the update, since the update stores it. The
            // button stays closed until E_PedidoAbatimentoExit accepts an order.
            Habilita(10, true, false);
            paginas[10].cancelar->setEnabled(true);
            MostraPagina(10);
        }
        break;
    case 10:
        Habilita(0, true, false);
        MostraPagina(0);
        break;
    case 0:
        switch (k) {
        case 0:
        case 3:
            // Page 1 ends the way for these kinds but is a middle page for kind 4, so the caption
            // is set at each entry and not trusted from an earlier run.
            paginas[1].avancar->setText(kConcluir);
            Habilita(1, true, false);
            MostraPagina(1);
            break;
        case 1:
            Habilita(4, true, false);
            MostraPagina(4);
            break;
        case 6:
            // The last button is not touched here: page 9 opens it when either of its two actions
            // has run. Both actions are enabled again, because B_InstrucaoClick switches the title
            // button off.
            paginas[9].voltar->setEnabled(true);
            B_Instrucao9->setEnabled(true);
            B_TituloPagar->setEnabled(true);
            MostraPagina(9);
            break;
        case 4: {
            // An order whose category has operation "B" needs no instruction and no receivable
            // title, so the return ends with the update. Without a category the text is empty and
            // the normal way is taken.
            const QString operacao =
                valor(QStringLiteral("SELECT C.OPERACAO FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.CATEGORIA_PEDIDO C\n"
                                     " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                                     "   AND P.SEQUENCIAL_PEDIDO = :P"),
                      {{QStringLiteral("P"), devolucao().SequencialPedido}})
                    .toString();
            if (operacao == QLatin1String("B")) {
                Conclui();
                return;
            }
            // For kind 4 the receivable title on page 7 still follows, so the button must not
            // conclude here.
            paginas[1].avancar->setText(kAvancar);
            Habilita(1, true, false);
            MostraPagina(1);
            break;
        }
        case 7:
            // Kind 7 has its payable title entered from page 0 itself: the first click opens the
            // title, and once that is stored the caption changes and the next click concludes.
            if (ultimo->text() == kConcluir) {
                Conclui();
                return;
            }
            if (LancaTituloPagar()) {
                ultimo->setText(kConcluir);
                ultimo->setEnabled(true);
                // With the title stored the return can no longer be undone, so going back,
                // cancelling and updating are all closed and only concluding is left.
                for (QWidget* w : {static_cast<QWidget*>(paginas[0].voltar), static_cast<QWidget*>(paginas[0].cancelar),
                                   static_cast<QWidget*>(B_AtualizaPedido)})
                    w->setEnabled(false);
            } else {
                // No title was entered. The caption is anything but kConcluir, so the next click
                // offers the title again instead of concluding without it.
                ultimo->setText(QStringLiteral("&Avançar"));
                paginas[0].voltar->setEnabled(true);
                paginas[0].cancelar->setEnabled(true);
                B_AtualizaPedido->setEnabled(!atualiza_item);
            }
            break;
        case 8:
            paginas[5].avancar->setText(kConcluir);
            Habilita(5, true, false);
            MostraPagina(5);
            break;
        default: break;
        }
        break;
    case 1:
        if (ultimo->text() == kConcluir) {
            Conclui();
            return;
        }
        // Arriving from the instruction of kind 4: the receivable title has to be opened before
        // page 7 can be concluded.
        Habilita(7, true, false);
        MostraPagina(7);
        break;
    case 2:
        Habilita(3, true, false);
        MostraPagina(3);
        break;
    case 3:
    case 7:
    case 9: Conclui(); return;
    case 4: {
        // The manual export is offered only under the billing calculation METODO_E. The setting is
        // read at each entry, so a change in the configuration takes effect without a restart.
        const QString calculo =
            valor(QStringLiteral("SELECT CALCULO_FATURAMENTO FROM ZELTA.CONFIG_ZELTA"), {}).toString();
        B_ExportacaoManual->setVisible(calculo == QLatin1String("METODO_E"));
        // Both directions are open from the start, because moving the boxes to the new order is
        // optional.
        Habilita(8, true, true);
        MostraPagina(8);
        break;
    }
    case 5:
        if (ultimo->text() == kConcluir) {
            Conclui();
            return;
        }
        MostraPagina(4);
        break;
    case 8:
        if (k == 1) {
            // The choice between instruction and payable title already has a default, so the page
            // can be left at once.
            Habilita(11, true, true);
            paginas[11].cancelar->setEnabled(true);
            MostraPagina(11);
        } else if (k == 0 && integral()) {
            Habilita(2, true, false);
            MostraPagina(2);
        } else if (k == 7) {
            paginas[1].avancar->setText(kConcluir);
            Habilita(1, true, false);
            MostraPagina(1);
        }
        break;
    case 11:
        if (ultimo->text() == kConcluir) {
            // Reached only after a payable title was entered on this page; it withdraws the mark
            // that FormShow set, before the assistant closes.
            devolucao().AssistenteMostrado = 0;
            Conclui();
            return;
        }
        if (k != 1) break;
        // The instruction has a page of its own, which then concludes. The payable title is
        // entered directly from here.
        if (RB_Instrucao->isChecked()) {
            paginas[1].avancar->setText(kConcluir);
            Habilita(1, true, false);
            MostraPagina(1);
        } else if (LancaTituloPagar()) {
            // The title is stored: this page becomes the last one and the way back is closed. If
            // the clerk gave up the title, nothing changes and the other option can still be
            // chosen.
            ultimo->setText(kConcluir);
            ultimo->setEnabled(true);
            paginas[11].voltar->setEnabled(false);
        }
        break;
    }
}

// Goes back by page and kind of return. It only changes the page: nothing stored is undone, which
// is left to Cancelar. Steps that must not be walked back over have their button disabled by then.
void TF_DevolucaoMercadoriaAssistente::Voltar(int pagina) {
    const int k = tipo();
    switch (pagina) {
    case 0:
    // Also kind 8 returns from page 0 directly to the reason, and passes the rebate order page
    // again on the way forward.
    case 10: MostraPagina(6); break;
    case 1:
    case 5:
    case 9:
        // These pages are shared. Kind 1 reaches them through the choice on page 11, the other
        // kinds straight from the order update, so the kind decides where back leads.
        if (k == 1)
            MostraPagina(11);
        else if (k == 0 || k == 3 || k == 4 || k == 6 || k == 7 || k == 8)
            MostraPagina(0);
        break;
    case 2:
        if (k == 1 && integral())
            MostraPagina(4);
        else if (k == 0 && integral())
            MostraPagina(0);
        break;
    case 3: MostraPagina(2); break;
    case 4:
        if (k == 1) MostraPagina(0);
        break;
    case 7:
        // The instruction has to be opened again before page 1 lets the clerk go on.
        Habilita(1, true, false);
        MostraPagina(1);
        break;
    case 8:
        // The new order already exists at this point, so page 4 is shown with going on open and
        // the way further back closed.
        Habilita(4, false, true);
        MostraPagina(4);
        break;
    case 11: MostraPagina(8); break;
    }
}

// Takes back everything this run stored, in a single transaction. What hangs on other rows goes
// first: titles, settlements, boxes, item values, instructions, re-billing orders with their load,
// and the return record at the end. True also means that there was nothing to undo; false means
// that the clerk was told why and nothing changed.
bool TF_DevolucaoMercadoriaAssistente::DesfazDevolucao() {
    TF_DevolucaoMercadoria& d = devolucao();
    const double id = d.IdDevolucaoPedido;
    // A cancel before anything was stored ends here without opening a transaction.
    if (id == 0 && pedido() == 0 && d.TitulosLancados.isEmpty() && baixas_.isEmpty() && consistencias_.isEmpty())
        return true;
    // Runs a statement without looking at the number of rows, for the places where finding nothing
    // is acceptable. Writes that must hit a row are counted by their own functions.
    const auto executa = [](const QString& sql, db::Query::Binds binds) {
        db::Query q(DataBaseName());
        q.sql().setText(sql);
        for (const auto& [nome, v] : binds) q.paramByName(nome).setValue(v);
        q.execSql();
    };
    try {
        db::Transaction transacao(Q_Pedido().database());
        // The receivable titles typed for the return go, unless they are already another's business.
        for (qint64 titulo : d.TitulosLancados) {
            // The row is locked before the refusal test, so the title cannot be settled or changed
            // between the test and its delete.
            const QVariant numero = valor(QStringLiteral("SELECT NUMERO_TITULO FROM ZELTA_FIN.TITULO_RECEBER "
                                                         "WHERE SEQUENCIAL_TITULO_RECEBER = :T FOR UPDATE"),
                                          {{QStringLiteral("T"), titulo}});
            // Someone already deleted the title, so nothing is left to do for it.
            if (!numero.isValid() || numero.isNull()) continue;
            // An empty text means that the title may go. Any other text is the reason against it,
            // and the exception stops the whole undo, not just this title.
            if (const QString recusa = TF_Titulo_Receber_Novo::RecusaExclusaoTitulo(titulo); !recusa.isEmpty())
                throw Exception(
                    QStringLiteral("O título a receber %1 lançado nesta devolução não pode ser desfeito. %2")
                        .arg(numero.toString(), recusa));
            // The rows that relate the title to orders and invoices have to go before the title
            // itself.
            TF_Titulo_Receber_Novo::ExcluiRelacoesTitulo(titulo);
            executa(QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
                    {{QStringLiteral("T"), titulo}});
        }
        // The settlements made from here; their triggers open the titles again.
        for (const auto& [tipo, chave] : baixas_)
            TF_Recebimento_Titulo::DesfazBaixa(TF_Recebimento_Titulo::TipoLinha(tipo), chave);
        // The exported boxes go back under the returned order's items they came from.
        for (const CaixaExportada& c : caixasExportadas_) {
            // The box goes back only while it still lies under the item where the export had left
            // it. Had it been moved since, the statement finds no row and the exception below
            // keeps the later move intact.
            db::Query volta(DataBaseName());
            volta.sql().setText(
                QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = :ANTES "
                               "WHERE ID_ITEM_PEDIDO_LOTE = :ID AND SEQUENCIAL_ITEM_PEDIDO = :DEPOIS_LIDO"));
            volta.paramByName(QStringLiteral("ANTES")).setValue(c.itemAntes);
            volta.paramByName(QStringLiteral("ID")).setValue(c.id);
            volta.paramByName(QStringLiteral("DEPOIS_LIDO")).setValue(c.itemDepois);
            volta.execSql();
            if (volta.rowsAffected() != 1)
                throw Exception(QStringLiteral("A caixa %1 exportada para o pedido %2 foi movida ou excluída depois "
                                               "da exportação; ela não pode voltar ao pedido %3.")
                                    .arg(c.numero)
                                    .arg(qlonglong(pedido()))
                                    .arg(qlonglong(d.SequencialPedido)));
        }
        // The returned order's reception consistency the export deleted comes back as it
        // was; what it recorded under the re-billing order goes with that order.
        for (const LinhaConsistencia& l : consistenciasCriadas_)
            executa(QStringLiteral("DELETE FROM ZELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE ID_CONSISTENCIA_ITEM_RECEPCAO = :ID "
                                   "AND SEQUENCIAL_PEDIDO = :PEDIDO AND NUMERO_CAIXA = :CAIXA_LIDA"),
                    {{QStringLiteral("ID"), l.id}, {QStringLiteral("PEDIDO"), l.pedido}, {QStringLiteral("CAIXA_LIDA"), l.caixa}});
        // Inserted with their former numbers, so that the rows are the same as before the export
        // and not merely similar ones.
        for (const LinhaConsistencia& l : consistencias_)
            executa(QStringLiteral("INSERT INTO ZELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, "
                                   "SEQUENCIAL_PEDIDO, NUMERO_CAIXA, CODIGO_EMPRESA_ORIGEM, ID_ITEM_RECEPCAO_PRODUTO) "
                                   "VALUES (:ID, :PEDIDO, :CAIXA, :EMPRESA, :ITEM)"),
                    {{QStringLiteral("ID"), l.id},
                     {QStringLiteral("PEDIDO"), l.pedido},
                     {QStringLiteral("CAIXA"), l.caixa},
                     {QStringLiteral("EMPRESA"), l.empresaOrigem},
                     {QStringLiteral("ITEM"), l.itemRecepcao}});
        for (qint64 e : etiquetas_)
            executa(QStringLiteral("DELETE FROM ZELTA_VEN.CONTROLE_ETIQUETA WHERE ID_CONTROLE_ETIQUETA = :E"),
                    {{QStringLiteral("E"), e}});
        // This check must follow the return of the exported boxes: what is still under the order
        // now came from elsewhere. Deleting the order would leave those boxes without an owner, so
        // the undo stops and names them.
        if (pedido() != 0) {
            QStringList restam;
            for (const QVariantList& c : caixasDoPedido(pedido())) restam << c.value(2).toString();
            if (!restam.isEmpty())
                throw Exception(QStringLiteral("O pedido de refaturamento %1 tem caixas que não vieram desta devolução "
                                               "(%2); mova-as antes de cancelar.")
                                    .arg(qlonglong(pedido()))
                                    .arg(restam.join(QStringLiteral(", "))));
        }
        // The returned quantities the update added come off again; discount, reason and
        // letter are those before, on the items this return still holds.
        for (const ItemAtualizado& i : itensAtualizados_) {
            // Values from before the update, together with the added amount and the return number
            // by which the item is recognised as still belonging to this return.
            devolveItemAtualizado({{QStringLiteral("ANTES"), i.quantidadeAntes},
                     {QStringLiteral("ACRESCIMO"), i.acrescimo},
                     {QStringLiteral("DESCONTO"), i.descontoAntes},
                     {QStringLiteral("MOTIVO"), i.motivoAntes},
                     {QStringLiteral("TIPO"), i.tipoAntes},
                     {QStringLiteral("DEVOLUCAO_ANTES"), i.devolucaoAntes},
                     {QStringLiteral("ITEM"), i.item},
                     {QStringLiteral("DEVOLUCAO"), id}});
        }
        // The instructions made for this return go with it.
        excluiInstrucoesDevolucao(id);
        // The re-billing orders, their occurrences and the load made for them alone.
        QList<QVariant> pedidos;
        {
            // The list is read completely inside its own block, so the query is closed before the
            // link rows it came from are deleted below.
            db::Query q(DataBaseName());
            q.open(QStringLiteral("SELECT SEQUENCIAL_PEDIDO FROM ZELTA_VEN.DEVOLUCAO_PEDIDO_REFATURADO "
                                  "WHERE ID_DEVOLUCAO_PEDIDO = :DEVOLUCAO"),
                   {{QStringLiteral("DEVOLUCAO"), id}});
            for (q.first(); !q.eof(); q.next()) pedidos << q.fields().at(0)->value();
        }
        // An order that was made but has no link row yet would be missed by the query above, so
        // the current one is added unless it is already listed.
        if (pedido() != 0 && !pedidos.contains(QVariant(pedido()))) pedidos << QVariant(pedido());
        for (const QVariant& p : pedidos) {
            const QVariant romaneio = ApagaPedidoRefaturamento(p);
            // The load goes only when no order is left on it. The order was deleted just before,
            // so it does not count; a load shared with another order stays.
            if (!romaneio.isNull())
                executa(QStringLiteral("DELETE FROM ZELTA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :R "
                                       "AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.PEDIDO P "
                                       "                 WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)"),
                        {{QStringLiteral("R"), romaneio}});
        }
        // A cancel before the order update has no return record, only titles, settlements or an
        // order.
        if (id != 0) excluiRegistroDevolucao(id);
        transacao.commit();
    } catch (const std::exception& e) {
        ui::Dialogs::messageDlg(
            QStringLiteral("Não foi possível desfazer a devolução; nada foi alterado.\n") + TraduzMensagemErro(QString::fromUtf8(e.what())),
            ui::mtError, ui::mbOK);
        // The recorded lists are left untouched, so the clerk can remove the obstacle and cancel
        // again.
        return false;
    }
    // Cleared only after the commit. A second cancel then finds nothing to undo and does not
    // delete or give back anything twice.
    d.IdDevolucaoPedido = 0;
    d.TitulosLancados.clear();
    pedido_->pedido = 0;
    itensAtualizados_.clear();
    baixas_.clear();
    caixasExportadas_.clear();
    etiquetas_.clear();
    consistencias_.clear();
    consistenciasCriadas_.clear();
    atualiza_item = false;
    return true;
}

// The boxes of the re-billing order that this return's own export did not bring
// from the returned order (another order's, or the master database's through its
// link), each named with where the label control says it came from. The cancel
// cannot send those back, so it says so before it promises to undo everything.
QString TF_DevolucaoMercadoriaAssistente::CaixasQueOCancelamentoNaoDevolve() const {
    // Without a re-billing order there are no boxes to look at; the empty text means that the
    // cancel may go on.
    if (pedido() == 0) return QString();
    QStringList alheias;
    for (const QVariantList& c : caixasDoPedido(pedido())) {
        const qint64 id = c.value(0).toLongLong();
        // Boxes listed by the export handler can be sent back by DesfazDevolucao and are not
        // reported.
        if (std::any_of(caixasExportadas_.begin(), caixasExportadas_.end(),
                        [id](const CaixaExportada& e) { return e.id == id; }))
            continue;
        const QString numero = c.value(2).toString();
        // A box may have several label rows for this order; the highest number is the latest one
        // and gives its most recent origin.
        const QVariant origem = db::Query::scalar(
            QStringLiteral("SELECT SEQUENCIAL_PEDIDO_ORIGEM FROM ZELTA_VEN.CONTROLE_ETIQUETA WHERE NUMERO_CAIXA = :CAIXA "
                           "AND SEQUENCIAL_PEDIDO_DESTINO = :P ORDER BY ID_CONTROLE_ETIQUETA DESC"),
            {{QStringLiteral("CAIXA"), numero}, {QStringLiteral("P"), pedido()}});
        // Without a label row the origin is unknown, and the box is named by its number alone.
        if (origem.isNull()) {
            alheias << numero;
            continue;
        }
        // An origin order that does not exist in this database is reported as coming through the
        // master database.
        const bool local =
            db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"),
                              {{QStringLiteral("P"), origem}}, 0)
                .toInt() > 0;
        // Box 77 from order 1200 reads "77 (do pedido 1200)" if that order is found here, and "77
        // (do pedido 1200, pelo banco master)" if not.
        alheias << QStringLiteral("%1 (do pedido %2%3)")
                       .arg(numero)
                       .arg(origem.toLongLong())
                       .arg(local ? QString() : QStringLiteral(", pelo banco master"));
    }
    return alheias.join(QStringLiteral(", "));
}

// Cancels the return after three tests: no foreign boxes, the clerk's consent and no payable
// title. Only then is the stored data undone, the item list emptied and the window closed. Each
// refusal returns with the window open and the data unchanged.
void TF_DevolucaoMercadoriaAssistente::Cancelar(int pagina) {
    // Tested before the question, since the question promises that everything will be undone.
    if (const QString alheias = CaixasQueOCancelamentoNaoDevolve(); !alheias.isEmpty()) {
        ui::Dialogs::messageDlg(
            QStringLiteral("O cancelamento não pode desfazer tudo: o pedido de refaturamento %1 tem caixas que não "
                           "vieram do pedido devolvido %2 por esta devolução: %3. O cancelamento não as devolve. "
                           "Mova-as de volta em \"Exportação dos Produtos Expedidos\" e cancele novamente; nada foi "
                           "alterado.")
                .arg(qlonglong(pedido()))
                .arg(qlonglong(devolucao().SequencialPedido))
                .arg(alheias),
            ui::mtWarning, ui::mbOK);
        return;
    }
    // On page 6 nothing has been stored yet, because the order update closes the way back to it;
    // so the cancel needs no confirmation there.
    if (pagina != 6 &&
        ui::Dialogs::messageDlg(QStringLiteral("Todo processo já realizado será desfeito! Deseja Continuar o "
                                               "Cancelamento? "),
                                ui::mtWarning, ui::mbYes | ui::mbNo) != ui::mrYes)
        return;
    // A payable title launched for the return is the payables' now: the return can only be concluded.
    if (gerou_titulo != 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Já existe título a pagar lançado para esta devolução; ela não pode "
                                               "mais ser desfeita. Conclua o processo."),
                                ui::mtWarning, ui::mbOK);
        return;
    }
    // The undo failed and has already told the clerk why. The window stays open, and the items are
    // kept to match the data still stored.
    if (!DesfazDevolucao()) return;
    TF_DevolucaoMercadoria& d = devolucao();
    // Both are optional: a return without an item list, or one that gave no removal function,
    // skips this step.
    if (d.Itens && d.RemoveItem) {
        // Each removal takes the current item; stop should one ever leave it in place.
        for (int resta = d.Itens->recordCount(); resta > 0 && !d.Itens->isEmpty(); --resta) {
            d.Itens->first();
            d.RemoveItem();
        }
    }
    // Tells the return window that the assistant ended without a finished return; set before
    // closing, as in Conclui.
    d.Concluido = false;
    if (inModalShow())
        setModalResult(ui::mrCancel);
    else
        close();
}

} // namespace zelta
