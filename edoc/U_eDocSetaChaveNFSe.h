#pragma once
#include "frame/C_Filter.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

class QLineEdit;

namespace zelta {

// Repairs an NFS-e that the city hall processed without returning its
// verification key: the clerk types the key read from the city hall's site
// and OK marks the note's rejected row of the fiscal components' NFS-e
// database ("TspdNFSe") as sent, with that key in its protocol.
//
// The components' database is the data source "EdocNFSe": its file comes from
// the deployment setting ZELTA_EDOC_NFSE_DB_FILE. A missing setting or a
// database error raises and leaves the dialog open; an update that finds no
// rejected row of the note says so and leaves it open too.
class TF_eDocSetaChaveNFSe : public TFilter {
    Q_OBJECT
public:
    explicit TF_eDocSetaChaveNFSe(QWidget* owner = nullptr);
    ~TF_eDocSetaChaveNFSe() override;

    // The note's number (read-only, filled by the caller) and the typed key.
    QLineEdit* edNFSe = nullptr;
    QLineEdit* edChave = nullptr;

    db::Database Database1;
    db::Query Q_SetaChave;

    void B_OKClick(QObject* sender) override;
};

} // namespace zelta
