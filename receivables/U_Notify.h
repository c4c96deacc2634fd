#pragma once
#include "frame/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Query.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;

namespace zelta::ui {
class DataGrid;
}

namespace zelta {

// A placeholder of a notice's texts ("<LISTA_ANEXO>") and its value.
struct TTag {
    QString variavel;
    QString valor;
};

// A file attached to a notice; idEntidade 0 sends it to every recipient,
// otherwise only to that entity.
struct TAnexo {
    QVariant nomeArquivo;
    QVariant caminhoArquivo;
    QVariant tamanhoArquivo;
    QVariant idEntidade = 0;
};

// The entity a notice goes to, with the values of its template tags in the
// order they were set.
class TEntidade {
public:
    QVariant idEntidade;
    // Sets (or replaces) the value of a tag such as "<CLIENTE_CNPJ>".
    void adicionarTag(const QString& variavel, const QVariant& valor);
    void adicionarTag(const TTag& tag) { adicionarTag(tag.variavel, tag.valor); }
    const QList<QPair<QString, QString>>& ListaTags() const { return tags_; }
    bool possuiTag(const QString& variavel) const;
    // The text with every tag replaced by its value, in the order the tags
    // were added, ignoring the case the text writes them in.
    QString aplica(QString texto) const;

private:
    QList<QPair<QString, QString>> tags_;
};

// One e-mail notice: its sender, recipients (";"-separated), texts and
// attachments, and the row it is about (tabela, chave).
struct TNotificacoes {
    QVariant chave, tabela, remetente, destinatario, assunto, mensagem, nome, codigoEmpresa, idProcesso;
    QList<QPair<QString, TAnexo>> ListaAnexos; // by file name
    TEntidade Entidade;
};

// "Notificação": the clerk reviews the recipients, sender, subject, text and
// attachments of a batch of notices and queues them in ZELTA.NOTIFICACAO
// (with their files in ZELTA.NOTIFICACAO_ANEXO) for the mailer, which sends
// them; nothing is sent from here. The caller prepares the window with
// gerenciarNotificacoes, may add attachments and texts, and shows it modally.
// notificar queues notices without showing the window.
class TF_Notify : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Notify(QWidget* owner = nullptr);
    ~TF_Notify() override;

    double idProcesso = 0;
    double codigoEmpresa = 0;
    QString vTabela;
    QList<QPair<QString, TAnexo>> listaAnexos;
    QList<QPair<QString, TEntidade>> ListaEntidades; // by entity id as text
    QList<TNotificacoes> notificacoes;

    db::Query qryRemetente;
    db::MemDataset qryDestinatario;
    db::DataSource dsDestinatario;

    QComboBox* cmbRemetente = nullptr;
    ui::DataGrid* grdDestinatarios = nullptr;
    ui::SpeedButton *btnEmailDestinatario = nullptr, *btnSelecionarTodos = nullptr, *btnDesmarcarTodos = nullptr,
                    *btnInverterSelecao = nullptr, *btnLocalizarAssunto = nullptr, *btnAnexarArquivo = nullptr,
                    *btnRemoverAnexo = nullptr, *btnEnviar = nullptr;
    QLineEdit* edtAssunto = nullptr;
    QPlainTextEdit* meMensagens = nullptr;
    QGroupBox* pnlAnexo = nullptr;
    QTreeWidget* lvAnexos = nullptr;

    // Prepares the window for a batch: the process's senders, one checked
    // recipient per entity with the entity's addresses of the process's type,
    // and the attachment panel when asked.
    void gerenciarNotificacoes(double idTipoProcesso, const QString& tabela,
                               const QList<QPair<QString, TEntidade>>& ListaEntidade, double vCodigoEmpresa,
                               bool vExibiListaAnexos);
    // Adds a copy of the attachment, tied to the entity (0: every recipient);
    // false when a file of that name is already attached.
    bool adicionarAnexo(const TAnexo& anexo, double idEntidade);
    // Queues every notice of the list, each with its attachments in one
    // transaction; a notice that fails is reported ("Erro ao gerar
    // Notificação. Erro: " or "Erro ao gerar Anexo Notificação. Erro: ") and
    // the others go on. True only when every notice was queued.
    bool notificar(const QList<QPair<QString, TNotificacoes*>>& pListaNotificacoes);
    // The file's size as the list shows it ("12,35 Kb"); -1 bytes when the
    // file cannot be found.
    static QString getTamanhoArquivoFormatado(const QString& caminho);
    // The address check the notices' recipients pass.
    static bool EmailValido(const QString& email);
    // The first refusal of the notices, in their order (empty when all pass).
    static QString validarListaDeEmail(const QList<TNotificacoes>& lista);
    // Records on each notice's entity (chave) the addresses it does not have
    // yet for the process's type; never reports a failure.
    void GravarEmailsEntidade(const QList<TNotificacoes>& lista);
    // The address type of a process: "FI" financial, "CP" purchasing.
    static QString tipoEmailProcesso(double processo, const QString& outro);

    void btnEnviarClick();
    void btnEmailDestinatarioClick();
    void btnLocalizarAssuntoClick();
    void btnAnexarArquivoClick();
    void btnRemoverAnexoClick();
    void lvAnexosDblClick();
    void btnSelecionarTodosClick() { marcaDestinatarios(1); }
    void btnDesmarcarTodosClick() { marcaDestinatarios(0); }
    void btnInverterSelecaoClick() { marcaDestinatarios(-1); }
    // mode 1 checks every row, 0 unchecks, -1 inverts.
    void marcaDestinatarios(int modo);
    void FormShow(QObject* sender) override;

private:
    void MontaTela();
    void mostraAnexos();
};

} // namespace zelta
