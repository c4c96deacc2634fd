#pragma once
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>

namespace zelta {

// A file attached to a notice.
struct TAnexo {
    QVariant nomeArquivo;
    QVariant caminhoArquivo;
    QVariant tamanhoArquivo;
    QVariant idEntidade;
};

// The entity a notice goes to, with the values of its template tags in the
// order they were set.
class TEntidade {
public:
    QVariant idEntidade;
    // Sets (or replaces) the value of a tag such as "<CLIENTE_CNPJ>".
    void adicionarTag(const QString& tag, const QVariant& valor);
    const QList<QPair<QString, QString>>& ListaTags() const { return tags_; }
    // The text with every tag replaced by its value.
    QString aplica(QString texto) const;

private:
    QList<QPair<QString, QString>> tags_;
};

// One e-mail notice: its sender, recipients (";"-separated), templates and
// attachments, and the row it is about (tabela, chave).
struct TNotificacoes {
    QVariant chave, tabela, remetente, destinatario, assunto, mensagem, nome, codigoEmpresa, idProcesso;
    QList<QPair<QString, TAnexo>> ListaAnexos;   // by file name
    TEntidade Entidade;
};

// The notification service: queues notices in ZELTA.NOTIFICACAO (with their
// files in ZELTA.NOTIFICACAO_ANEXO) for the mailer. It sends nothing itself.
class TF_Notify : public QObject {
public:
    explicit TF_Notify(QObject* owner = nullptr);

    // Queues every notice of the list: subject and body with the entity's tags
    // replaced, <LISTA_ANEXO> naming the attachments ("; "-joined). A database
    // error shows "Erro ao gerar Notificação. Erro: " (or "Erro ao gerar Anexo
    // Notificação. Erro: ") with its message and answers False.
    bool notificar(const QList<QPair<QString, TNotificacoes*>>& pListaNotificacoes);
    // The file's size for display ("12,3 KB"); empty when it does not exist.
    static QString getTamanhoArquivoFormatado(const QString& caminho);
};

} // namespace zelta
