#pragma once
// The host's return list "Devoluções Notas Saída", from which the return-invoice
// layouts of the libraries print: it lists the customer returns, holds the
// current one and the rural property chosen for the printout, has the print
// dialog and the dot-matrix component the layouts use, and runs a chosen
// layout export over the returns the clerk marked, with itself as owner.
#include "platform/db/Connection.h"
#include "platform/print/RDprint.h"

#include <QComboBox>
#include <QObject>
#include <QPushButton>
#include <QTableWidget>
#include <QVariant>
#include <QWidget>

#include <functional>

namespace zelta::host {

// The window's print dialog, which the layouts reach by name and method.
class PrintDialogDevolucao : public QObject {
    Q_OBJECT
public:
    explicit PrintDialogDevolucao(QObject* parent);
    // True when the clerk confirms.
    Q_INVOKABLE bool Execute();
};

// The name the clerk reads for a return-invoice export: the customer's
// ("ex_impressao_nota_devolucao_glacen_ravelo" → "Glacen Ravelo"); any other
// name as it stands.
QString nomeDoFormulario(const QString& exportacao);

class TF_Devolucao_Nota_Saida : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QVariant idDevolucaoCorrente READ idDevolucaoCorrente)
    Q_PROPERTY(double idPropriedadeRural READ idPropriedadeRural)
public:
    // Runs the named export with the window and its component; the host
    // resolves it in the loaded library, a test calls the layout directly.
    using ExecutaExportacao = std::function<void(const QString& nome, QObject* owner, print::RDprint* impressora)>;

    TF_Devolucao_Nota_Saida(db::Connection& conexao, const QStringList& exportacoes, ExecutaExportacao executa,
                            QWidget* parent = nullptr);

    // The current return's id; null when the list is empty.
    QVariant idDevolucaoCorrente() const;
    // The property chosen in CB_Propriedade; 0 for none.
    double idPropriedadeRural() const;

    // Reads the returns again, most recent first.
    void Atualiza();
    // Makes the return with that id current (false when it is not listed).
    bool SelecionaDevolucao(qint64 id);
    // Marks these returns for printing (the current one stays current).
    void MarcaDevolucoes(const QList<qint64>& ids);
    bool SelecionaPropriedade(double id);
    // Picks the form of that export (false when it is not offered).
    bool SelecionaLayout(const QString& exportacao);

    // The marked returns (the current one when none is marked) under key 0,
    // then the chosen layout; its silent abort ends the print quietly, any
    // other failure is shown.
    void B_ImprimirClick();

    QTableWidget* DBGrid1 = nullptr;
    QComboBox* CB_Propriedade = nullptr;
    QComboBox* CB_Layout = nullptr;
    QPushButton* B_Imprimir = nullptr;
    QPushButton* B_Fechar = nullptr;
    PrintDialogDevolucao* PrintDialog1 = nullptr;
    print::RDprint RDprint1{QStringLiteral("RDprint1")};

private:
    QList<qint64> marcadas() const;
    void gravaSelecao(const QList<qint64>& ids);

    db::Connection& conexao_;
    ExecutaExportacao executa_;
};

} // namespace zelta::host
